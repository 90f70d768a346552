#pragma once

#include "auth/api_base.h"
#include "auth/auth_state.h"
#include "auth/browser_session.h"
#include "auth/code_exchange.h"
#include "auth/deep_link_intake.h"
#include "auth/sign_in_wait.h"
#include "auth/token_refresh.h"
#include "auth/token_store.h"

namespace quillora::auth {

/// What sign-in needs from the platform and from the application.
struct Facilities {
    const platform::Environment& environment;
    platform::PrivateFiles& files;
    platform::DataProtection& protection;
    platform::CredentialStore& credentials;
    platform::HttpClient& http;
    platform::UrlOpener& opener;
    MainWindow& main_window;
    /// The token writes that follow a refresh, and the code exchanges of sign-in links. What the
    /// service has answered is lost when these are cut off.
    ThreadGroup& token_writers;
    ThreadGroup& exchanges;
    AppLogStore& log;
};

/// The parts of sign-in, joined. It must outlive the threads that it starts.
struct Auth {
    Auth(const Origins& origins, const Facilities& use)
        : api_base(use.environment, origins.service),
          tokens(TokenFile(use.environment, use.files, use.protection), use.credentials, use.log,
                 use.token_writers),
          browser(origins, api_base, tokens, sign_in_wait, use.opener, use.log),
          exchange(api_base, tokens, sign_in_wait, use.http, use.main_window, use.log),
          deep_links(exchange, use.exchanges, use.log),
          refresh(api_base, tokens, use.http) {
        tokens.keeping().listen([&window = use.main_window](const auto& reason) {
            window.emit(kUnsavedEvent, or_null(reason));
        });
    }

    ApiBase api_base;
    TokenStore tokens;
    SignInWait sign_in_wait;
    BrowserSession browser;
    CodeExchange exchange;
    DeepLinkIntake deep_links;
    TokenRefresh refresh;
};

} // namespace quillora::auth
