#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a JSON Web Token says about itself. Its signature is the service's to check.

namespace quillora::auth {

/// Such a token is an access token. Kept as the refresh token, it would end the session within
/// minutes.
bool is_short_lived_jwt(std::string_view token);

/// The identity provider's session id: letters, digits and "_" only, so safe in a URL as it is.
std::optional<std::string> session_id_of(std::string_view access_token);

} // namespace quillora::auth
