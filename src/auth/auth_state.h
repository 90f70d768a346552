#pragma once

#include "auth/token_store.h"
#include "support/app_log.h"
#include "support/json.h"

#include <optional>
#include <string>

namespace quillora::auth {

struct AuthState {
    bool authenticated = false;
    std::optional<std::string> user_email;
    /// Why the session will be gone at the next start, as it could not be saved; none otherwise.
    /// The key "unsaved_reason" is written only when there is one.
    std::optional<std::string> unsaved_reason;
};

/// Tells the main page each time the reason of `AuthState` changes, with the reason or null.
inline constexpr auto kUnsavedEvent = "auth-session-unsaved";

void to_json(Json& json, const AuthState& state);

/// Both may wait seconds for the keyring.
AuthState get_auth_state(TokenStore& tokens, AppLogStore& log);
std::optional<std::string> get_access_token(TokenStore& tokens);

/// The same answers from the cache alone, so never waiting; none where they need the storage.
std::optional<AuthState> cached_auth_state(const TokenStore& tokens, AppLogStore& log);
std::optional<std::string> cached_access_token(const TokenStore& tokens);

} // namespace quillora::auth
