#include "auth/stored_tokens.h"

#include "support/json_fields.h"

namespace quillora::auth {
namespace {

constexpr auto kAccessTokenKey = "quillora_access_token";
constexpr auto kRefreshTokenKey = "quillora_refresh_token";
constexpr auto kUserEmailKey = "user_email";

} // namespace

Result<StoredTokens> parse_stored_tokens(std::string_view json) {
    const auto record = parse_json(json);
    if (!record) return fail(kInvalidTokenPayload);
    const auto access_token = required_text(*record, kAccessTokenKey);
    const auto refresh_token = required_text(*record, kRefreshTokenKey);
    const auto user_email = optional_text(*record, kUserEmailKey);
    if (!access_token || !refresh_token || !user_email) return fail(kInvalidTokenPayload);
    return StoredTokens{*access_token, *refresh_token, *user_email};
}

std::string serialize_stored_tokens(const StoredTokens& tokens) {
    return to_json_text({
        {kAccessTokenKey, tokens.access_token},
        {kRefreshTokenKey, tokens.refresh_token},
        {kUserEmailKey, or_null(tokens.user_email)},
    });
}

} // namespace quillora::auth
