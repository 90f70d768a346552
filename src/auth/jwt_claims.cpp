#include "auth/jwt_claims.h"

#include "support/base64.h"
#include "support/json_fields.h"
#include "support/text.h"

#include <algorithm>

namespace quillora::auth {
namespace {

constexpr double kShortLifeSeconds = 600;
constexpr std::string_view kSessionIdPrefix = "session_";

/// Null for a token of any other form.
Json claims_of(std::string_view token) {
    const auto parts = split(trim(token), ".");
    if (parts.size() != 3) return nullptr;
    const auto payload = decode_base64_url(trim_end(parts[1], '='));
    if (!payload) return nullptr;
    return parse_json(text_of(*payload)).value_or(nullptr);
}

std::optional<double> find_number(const Json& claims, std::string_view key) {
    const Json* claim = find_member(claims, key);
    if (!claim || !claim->is_number()) return std::nullopt;
    return claim->get<double>();
}

bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool is_short_lived_jwt(std::string_view token) {
    const Json claims = claims_of(token);
    const auto expires = find_number(claims, "exp");
    const auto issued = find_number(claims, "iat");
    return expires && issued && *expires - *issued <= kShortLifeSeconds;
}

std::optional<std::string> session_id_of(std::string_view access_token) {
    auto id = find_text(claims_of(access_token), "sid");
    if (!id || !id->starts_with(kSessionIdPrefix)) return std::nullopt;
    const auto rest = id->substr(kSessionIdPrefix.size());
    if (rest.empty() || !std::ranges::all_of(rest, is_letter_or_digit)) return std::nullopt;
    return id;
}

} // namespace quillora::auth
