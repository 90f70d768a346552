#pragma once

#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::auth {

struct StoredTokens {
    std::string access_token;
    std::string refresh_token;
    std::optional<std::string> user_email;

    bool operator==(const StoredTokens&) const = default;
};

inline constexpr auto kInvalidTokenPayload = "invalid token payload";

Result<StoredTokens> parse_stored_tokens(std::string_view json);
std::string serialize_stored_tokens(const StoredTokens& tokens);

} // namespace quillora::auth
