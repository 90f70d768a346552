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
};

void to_json(Json& json, const AuthState& state);

/// Both may wait seconds for the keyring.
AuthState get_auth_state(TokenStore& tokens, AppLogStore& log);
std::optional<std::string> get_access_token(TokenStore& tokens);

/// The same answers from the cache alone, so never waiting; none where they need the storage.
std::optional<AuthState> cached_auth_state(const TokenStore& tokens, AppLogStore& log);
std::optional<std::string> cached_access_token(const TokenStore& tokens);

} // namespace quillora::auth
