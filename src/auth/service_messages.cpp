#include "auth/service_messages.h"

#include "auth/jwt_claims.h"
#include "support/json_fields.h"
#include "support/text.h"

namespace quillora::auth {
namespace {

/// The "data" of the service's envelope. Its "success" must be there, but the status decides.
Result<Json> read_api_response(std::string_view body) {
    const auto envelope = parse_json(body);
    if (!envelope) return fail(envelope.error());
    const auto success = required_field(*envelope, "success");
    if (!success) return fail(success.error());
    if (!(*success)->is_boolean()) return type_mismatch(**success, "a boolean");
    return required_field(*envelope, "data").map([](const Json* data) { return *data; });
}

Result<std::optional<std::string>> read_user_email(const Json& data) {
    const Json* user = find_member(data, "user");
    if (!user || user->is_null()) return std::nullopt;
    return optional_text(*user, "email");
}

std::string choose_refresh_token(const std::string& stored,
                                 const std::optional<std::string>& offered) {
    if (!offered) return stored;
    const auto token = trim(*offered);
    return token.empty() || is_short_lived_jwt(token) ? stored : std::string(token);
}

} // namespace

platform::HttpRequest json_post(std::string url, const Json& body) {
    return {
        .method = "POST",
        .url = std::move(url),
        .content_type = "application/json",
        .body = to_bytes(to_json_text(body)),
        .answer_as_text = true,
    };
}

Result<StoredTokens> read_exchange_response(std::string_view body) {
    const auto data = read_api_response(body);
    if (!data) return fail(data.error());
    const auto access_token = required_text(*data, "access_token");
    if (!access_token) return fail(access_token.error());
    const auto refresh_token = required_text(*data, "refresh_token");
    if (!refresh_token) return fail(refresh_token.error());
    const auto user_email = read_user_email(*data);
    if (!user_email) return fail(user_email.error());
    return StoredTokens{*access_token, *refresh_token, *user_email};
}

std::string exchange_error_message(std::uint16_t status, std::string_view body) {
    // A longer text is a page or a dump, not a sentence for the sign-in screen.
    constexpr std::size_t kLongestPlainMessage = 300;
    if (body.empty()) return "Invalid or expired auth code";
    auto status_text = fmt::format("The service answered with status {}", status);
    if (const auto answer = parse_json(body)) {
        const Json* error = find_member(*answer, "error");
        if (auto message = error ? find_text(*error, "message") : std::nullopt) return *message;
        return find_text(*answer, "message").value_or(status_text);
    }
    // A gateway's or a proxy's own page.
    const auto text = trim(body);
    if (text.starts_with('<') || text.size() > kLongestPlainMessage) return status_text;
    return std::string(body);
}

Result<StoredTokens> read_refresh_response(std::string_view body, const StoredTokens& session) {
    const auto data = read_api_response(body);
    if (!data) return fail(data.error());
    const auto access_token = find_text(*data, "access_token");
    if (!access_token) return fail("No access token in refresh response");
    return StoredTokens{
        *access_token,
        choose_refresh_token(session.refresh_token, find_text(*data, "refresh_token")),
        session.user_email,
    };
}

} // namespace quillora::auth
