/*
 * Answers whether a user is signed in, and with which access token, either through load_tokens or
 * from the cached session alone. Both ways to a signed-in state end in signed_in, so they carry
 * the same members and write the same log line. The unsaved reason comes from the token store and
 * not from the session.
 */
#include "auth/auth_state.h"

namespace quillora::auth {

void to_json(Json& json, const AuthState& state) {
    json = {
        {"authenticated", state.authenticated},
        {"user_email", or_null(state.user_email)},
    };
    // Only where there is one: a saved session is answered as it always was.
    if (state.unsaved_reason) json["unsaved_reason"] = *state.unsaved_reason;
}

namespace {

// Logs the length of the token and never its text.
AuthState signed_in(const StoredTokens& session, const TokenStore& tokens, AppLogStore& log) {
    log.app_log("[auth] get_auth_state: authenticated=true access_len={}",
                session.access_token.size());
    return {.authenticated = true,
            .user_email = session.user_email,
            .unsaved_reason = tokens.keeping().unsaved_reason()};
}

} // namespace

AuthState get_auth_state(TokenStore& tokens, AppLogStore& log) {
    const auto session = tokens.load_tokens();
    if (!session) {
        // The sign-in screen asks every two seconds.
        if (tokens.mark_load_failure_logged()) {
            log.app_log("[auth] get_auth_state load failed: {}", session.error());
        }
        // A failed load reads as signed out; the error itself goes no further than the log.
        return {};
    }
    return signed_in(*session, tokens, log);
}

std::optional<std::string> get_access_token(TokenStore& tokens) {
    // Not const, so that the token can be moved out; from a const session the move would quietly
    // become a copy.
    auto session = tokens.load_tokens();
    if (!session) return std::nullopt;
    return std::move(session->access_token);
}

// None means that the cache has no answer, not that the user is signed out.
std::optional<AuthState> cached_auth_state(const TokenStore& tokens, AppLogStore& log) {
    const auto session = tokens.cached_session();
    if (!session) return std::nullopt;
    return signed_in(*session, tokens, log);
}

std::optional<std::string> cached_access_token(const TokenStore& tokens) {
    auto session = tokens.cached_session();
    if (!session) return std::nullopt;
    return std::move(session->access_token);
}

} // namespace quillora::auth
