/*
 * Opens the browser for both ends of a user's session. Signing in stores the API base, opens the
 * dashboard's page and begins the wait that the code exchange consults when a link arrives.
 * Signing out ends that wait, clears the tokens and, if asked, opens the identity service's logout
 * page.
 */
#include "auth/browser_session.h"

#include "auth/auth_state.h"
#include "auth/jwt_claims.h"
#include "support/text.h"
#include "support/url.h"

namespace quillora::auth {

Result<> BrowserSession::start_browser_login(std::string_view dashboard_url,
                                             std::string_view api_base) {
    // Set before the page is checked or opened, so the new base stays in force even when this call
    // fails.
    api_base_.set_api_base(std::string(api_base));
    const auto dashboard = clean_base(dashboard_url);
    log_.app_log("[auth] browser login api={} dashboard={}", trim_end(api_base, '/'), dashboard);

    const auto page =
        fmt::format("{}/auth/desktop", dashboard.empty() ? origins_.service : dashboard);
    // Under another scheme the opener would start a file or some other program, not the browser.
    if (!has_web_scheme(page)) return fail("The sign-in page must be an http or https URL");
    auto opened = opener_.open_url(page);
    // Begins only once the page has opened. Without a wait, a link that arrives while a session is
    // held is ignored.
    if (opened) sign_in_wait_.begin();
    return opened;
}

Result<> BrowserSession::sign_out(std::optional<bool> end_browser_session) {
    // Must come before the tokens are cleared, because the session id is read from the access
    // token.
    const auto logout_page = end_browser_session.value_or(false) ? logout_url() : std::nullopt;
    sign_in_wait_.end();
    auto cleared = tokens_.clear_tokens();
    // Opened even when clearing failed. The caller learns only the outcome of the clearing.
    if (logout_page) open_logout_page(*logout_page);
    return cleared;
}

std::optional<std::string> BrowserSession::logout_url() {
    const auto session_id = session_id_of(get_access_token(tokens_).value_or(""));
    if (!session_id) return std::nullopt;
    return fmt::format("{}/user_management/sessions/logout?session_id={}", origins_.identity,
                       *session_id);
}

void BrowserSession::open_logout_page(const std::string& url) {
    if (const auto opened = opener_.open_url(url)) {
        log_.app_log("[auth] opened WorkOS logout in browser");
    } else {
        log_.app_log("[auth] failed to open WorkOS logout: {}", opened.error());
    }
}

} // namespace quillora::auth
