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

AuthState get_auth_state(TokenStore& tokens, AppLogStore& log);
std::optional<std::string> get_access_token(TokenStore& tokens);

} // namespace quillora::auth
