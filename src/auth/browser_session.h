#pragma once

#include "auth/api_base.h"
#include "auth/sign_in_wait.h"
#include "auth/token_store.h"
#include "platform/url_opener.h"
#include "support/app_log.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::auth {

/// Scheme, host and port, without a trailing slash.
struct Origins {
    std::string service;
    std::string identity;
};

/// Begins and ends the user's session, each with its page in the browser.
class BrowserSession {
public:
    BrowserSession(Origins origins, ApiBase& api_base, TokenStore& tokens, SignInWait& sign_in_wait,
                   platform::UrlOpener& opener, AppLogStore& log)
        : origins_(std::move(origins)),
          api_base_(api_base),
          tokens_(tokens),
          sign_in_wait_(sign_in_wait),
          opener_(opener),
          log_(log) {}

    Result<> start_browser_login(std::string_view dashboard_url, std::string_view api_base);
    Result<> sign_out(std::optional<bool> end_browser_session);

private:
    std::optional<std::string> logout_url();
    void open_logout_page(const std::string& url);

    Origins origins_;
    ApiBase& api_base_;
    TokenStore& tokens_;
    SignInWait& sign_in_wait_;
    platform::UrlOpener& opener_;
    AppLogStore& log_;
};

} // namespace quillora::auth
