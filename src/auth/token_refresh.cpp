#include "auth/token_refresh.h"

#include "auth/service_messages.h"

namespace quillora::auth {
namespace {

using namespace std::chrono_literals;

/// A connection that drops without a word (suspend, roaming, a VPN) would otherwise hold every
/// request that waits for a new token, and the lock, for good.
constexpr auto kRefreshTimeout = 25s;

bool ends_session(std::uint16_t status) {
    constexpr std::uint16_t kBadRequest = 400;
    constexpr std::uint16_t kUnauthorized = 401;
    return status == kBadRequest || status == kUnauthorized;
}

Result<StoredTokens> renewed_session(const Result<platform::HttpResponse>& response,
                                     const StoredTokens& session) {
    if (!response) return fail(response.error());
    if (!platform::is_success(response->status)) return fail("Refresh failed {}", response->status);
    return read_refresh_response(response->body, session);
}

} // namespace

Result<std::string> TokenRefresh::refresh_access_token() {
    auto rejected_token = stored_access_token();
    if (!rejected_token) return rejected_token;

    const std::scoped_lock lock(refresh_lock_);
    const auto session = tokens_.load_tokens();
    if (!session) return fail(session.error());
    // Another refresh has finished while this one waited.
    if (session->access_token != *rejected_token) return session->access_token;
    return refresh(*session);
}

Result<std::string> TokenRefresh::refresh(const StoredTokens& session) {
    auto request = json_post(refresh_url(api_base_.current_api_base()),
                             {{"refresh_token", session.refresh_token}});
    request.timeout = kRefreshTimeout;
    const auto response = http_.send(request);

    if (response && ends_session(response->status)) {
        if (tokens_.clear_tokens_if_current(session)) return fail("Session expired");
    } else if (const auto renewed = renewed_session(response, session)) {
        if (tokens_.save_tokens_if_current(session, *renewed)) return renewed->access_token;
    } else if (tokens_.load_tokens() == session) {
        return fail(renewed.error());
    }

    // The user has signed out or in meanwhile, and that holds. Not even a failure may be passed
    // on, because the pages answer it by signing out.
    return stored_access_token();
}

Result<std::string> TokenRefresh::stored_access_token() {
    return tokens_.load_tokens().map(
        [](const StoredTokens& tokens) { return tokens.access_token; });
}

} // namespace quillora::auth
