/*
 * Trades a one-time sign-in code for tokens, saves them and tells the main page. There are two
 * ways in: complete_desktop_exchange reports failure by an event, while handle_auth_url returns
 * it. Both run the same private exchange. The set of handled codes is shared between threads, and
 * complete_desktop_exchange does not consult it, so its caller must have marked the code
 * beforehand.
 */
#include "auth/code_exchange.h"

#include "auth/auth_state.h"
#include "auth/callback_url.h"
#include "auth/jwt_claims.h"
#include "auth/service_messages.h"
#include "support/text.h"

namespace quillora::auth {
namespace {

using namespace std::chrono_literals;

constexpr auto kExchangeTimeout = 20s;
constexpr auto kSuccessEvent = "auth-success";
constexpr auto kErrorEvent = "auth-error";

/// A shorter text guards nothing, and would match inside ordinary words.
constexpr std::size_t kShortestSecret = 4;

/// The service may quote the code that it refuses, as it is or as the request's JSON spelt it.
std::string without_code(std::string_view message, const std::string& code) {
    constexpr std::string_view kMask = "[redacted]";
    if (code.size() < kShortestSecret) return std::string(message);
    // Cutting the outer quotes leaves the code as JSON spells it: ab"c becomes ab\"c. Both
    // spellings are then masked.
    const auto quoted = to_json_text(code);
    return replace_all(replace_all(message, quoted.substr(1, quoted.size() - 2), kMask), code,
                       kMask);
}

// Depends on the wording of the service's errors. If that changed, reopening a used link would
// show the user an error.
bool says_code_is_spent(std::string_view error) {
    return contains(error, "Invalid or expired") || contains(error, "INVALID_CODE");
}

} // namespace

// Looking up and inserting are one step under the lock, so of two threads with the same code just
// one gets true. The mark stays when the exchange fails, so the same code is not tried again.
bool CodeExchange::mark_code_handled(const std::string& code) {
    const std::scoped_lock lock(handled_codes_mutex_);
    return handled_codes_.insert(code).second;
}

void CodeExchange::complete_desktop_exchange(const std::string& code) {
    // Any web page or program can open a link, and would put the next guide into its account.
    if (!sign_in_wait_.is_waiting() && tokens_.holds_session()) {
        log_.app_log(
            "[auth] sign-in link ignored: a user is signed in, and no sign-in was started");
        return;
    }
    const auto outcome = exchange(code);
    if (outcome) return;
    // The log and the page get the masked text. The test for a spent code reads the raw error, so
    // masking cannot alter the phrases it looks for.
    const auto error = without_code(outcome.error(), code);
    log_.app_log("[auth] exchange failed: {}", error);

    // Opening the link of a sign-in that has already succeeded is no failure to the user.
    if (says_code_is_spent(outcome.error()) && tokens_.load_tokens()) {
        log_.app_log("[auth] ignoring exchange error — already authenticated");
        main_window_.emit(kSuccessEvent, get_auth_state(tokens_, log_));
    } else {
        main_window_.emit(kErrorEvent, error);
    }
}

Result<> CodeExchange::handle_auth_url(std::string_view url) {
    const auto code = parse_auth_callback_url(url, log_);
    if (!code) return fail("Invalid desktop auth callback URL");
    // A duplicate answers success at once, without waiting for the exchange that the first arrival
    // began.
    if (!mark_code_handled(*code)) {
        log_.app_log("[auth] handle_auth_url: duplicate code ignored");
        return {};
    }
    const auto outcome = exchange(*code);
    if (!outcome) return fail(without_code(outcome.error(), *code));
    return {};
}

Result<> CodeExchange::exchange(const std::string& code) {
    const auto session = request_tokens(code);
    if (!session) return fail(session.error());
    // Refused before anything is saved, so a session already held stays as it was and the sign-in
    // wait goes on.
    if (is_short_lived_jwt(session->refresh_token)) {
        return fail(
            "Desktop exchange returned an access JWT as the refresh token; sign-in refused");
    }

    // A failed save does not fail the sign-in: the session lasts until the program ends, and the
    // success event carries the reason.
    const auto saved = tokens_.save_tokens(*session);
    sign_in_wait_.end();
    const auto& email = session->user_email;
    const auto for_whom = email ? " for " + *email : "";
    if (saved) {
        log_.app_log("[auth] tokens saved{} (access_len={})", for_whom,
                     session->access_token.size());
    } else {
        log_.app_log("[auth] signed in{} until the program ends (access_len={})", for_whom,
                     session->access_token.size());
    }
    main_window_.bring_forward();
    // The result is that of the emit, so a failure can come back although the tokens are already
    // held.
    return main_window_.emit(kSuccessEvent,
                             AuthState{.authenticated = true,
                                       .user_email = email,
                                       .unsaved_reason = tokens_.keeping().unsaved_reason()});
}

Result<StoredTokens> CodeExchange::request_tokens(const std::string& code) {
    // Reads the base at the time of the exchange, so one set by start_browser_login applies to the
    // code that comes back.
    auto request = json_post(exchange_url(api_base_.current_api_base()), {{"code", code}});
    request.timeout = kExchangeTimeout;
    log_.app_log("[auth] exchanging desktop code at {}", request.url);

    const auto response = http_.send(request);
    if (!response) return fail(response.error());
    // The status decides how the body is read, as a refusal carries a message and not tokens.
    if (!platform::is_success(response->status)) {
        return fail(exchange_error_message(response->status, response->body));
    }
    auto session = read_exchange_response(response->body);
    if (!session) return fail("Invalid auth response: {}", session.error());
    return session;
}

Result<> dev_set_access_token() {
    return fail("dev_set_access_token is only available in debug builds");
}

} // namespace quillora::auth
