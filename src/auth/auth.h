#pragma once

#include "auth/api_base.h"
#include "auth/auth_state.h"
#include "auth/browser_session.h"
#include "auth/code_exchange.h"
#include "auth/deep_link_intake.h"
#include "auth/sign_in_wait.h"
#include "auth/token_refresh.h"
#include "auth/token_store.h"
#include "support/work_in_flight.h"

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
    /// Where the threads that write tokens or exchange codes count, so that the end of the
    /// program waits for them.
    WorkInFlight& lasting_work;
    AppLogStore& log;
};

/// The parts of sign-in, joined.
struct Auth {
    Auth(const Origins& origins, const Facilities& use)
        : token_writers(use.lasting_work, "token file write"),
          exchanges(use.lasting_work, "sign-in code exchange"),
          api_base(use.environment, origins.service),
          tokens(TokenFile(use.environment, use.files, use.protection), use.credentials, use.log,
                 token_writers),
          browser(origins, api_base, tokens, sign_in_wait, use.opener, use.log),
          exchange(api_base, tokens, sign_in_wait, use.http, use.main_window, use.log),
          deep_links(exchange, exchanges, use.log),
          refresh(api_base, tokens, use.http) {}
    /// The threads use all the rest.
    ~Auth() {
        exchanges.wait();
        token_writers.wait();
    }
    Auth(const Auth&) = delete;
    Auth& operator=(const Auth&) = delete;

    TrackedThreads token_writers;
    TrackedThreads exchanges;
    ApiBase api_base;
    TokenStore tokens;
    SignInWait sign_in_wait;
    BrowserSession browser;
    CodeExchange exchange;
    DeepLinkIntake deep_links;
    TokenRefresh refresh;
};

} // namespace quillora::auth
