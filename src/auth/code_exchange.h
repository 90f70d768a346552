#pragma once

#include "auth/api_base.h"
#include "auth/shell_access.h"
#include "auth/sign_in_wait.h"
#include "auth/token_store.h"
#include "platform/http_client.h"
#include "support/app_log.h"

#include <mutex>
#include <set>
#include <string>

namespace quillora::auth {

/// Turns the one-time code of a browser sign-in into a session.
class CodeExchange {
public:
    CodeExchange(const ApiBase& api_base, TokenStore& tokens, SignInWait& sign_in_wait,
                 platform::HttpClient& http, MainWindow& main_window, AppLogStore& log)
        : api_base_(api_base),
          tokens_(tokens),
          sign_in_wait_(sign_in_wait),
          http_(http),
          main_window_(main_window),
          log_(log) {}

    /// True the first time only: one link can arrive by several roads.
    bool mark_code_handled(const std::string& code);

    /// Waits for the service, and tells the main page the outcome by an event. A link that nobody
    /// asked for, while a user is signed in, is only logged.
    void complete_desktop_exchange(const std::string& code);
    /// Waits for the service, and answers a failure instead of emitting it.
    Result<> handle_auth_url(std::string_view url);

private:
    Result<> exchange(const std::string& code);
    Result<StoredTokens> request_tokens(const std::string& code);

    const ApiBase& api_base_;
    TokenStore& tokens_;
    SignInWait& sign_in_wait_;
    platform::HttpClient& http_;
    MainWindow& main_window_;
    AppLogStore& log_;

    std::mutex handled_codes_mutex_;
    std::set<std::string> handled_codes_;
};

/// Always refuses.
Result<> dev_set_access_token();

} // namespace quillora::auth
