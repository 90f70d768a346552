/*
 * Forwards a page's request to the service API and hands the answer back as JSON data. The request
 * is validated first, then sent below the current API base with the stored token, and the response
 * body travels as base64. Only a failed validation or a failed sending comes back as an error.
 */
#include "api_proxy/api_proxy.h"

#include "auth/auth_state.h"
#include "support/base64.h"

#include <algorithm>

namespace quillora::api_proxy {
namespace {

using namespace std::chrono_literals;

constexpr auto kProxyTimeout = 60s;

// Accepts tab and the printable ASCII range. One other byte, such as a line break, makes the
// caller answer an empty content type.
bool is_plain_header_value(std::string_view value) {
    return std::ranges::all_of(value, [](char c) { return c == '\t' || (c >= ' ' && c <= '~'); });
}

} // namespace

void to_json(Json& json, ProxyResponse response) {
    json["status"] = response.status;
    json["content_type"] = std::move(response.content_type);
    json["body_base64"] = std::move(response.body_base64);
}

Result<ProxyResponse> ApiProxy::api_proxy_fetch(const ProxyRequest& request) const {
    auto valid = validate(request);
    if (!valid) return fail(valid.error());

    // Redirects are not followed, so a 3xx status reaches the page as it is.
    const auto response = http_.send({
        .method = valid->method,
        .url = build_proxy_url(api_base_.current_api_base(), valid->path, valid->query),
        .content_type = valid->content_type,
        .bearer_token = auth::get_access_token(tokens_),
        .body = std::move(valid->body),
        .follow_redirects = false,
        .timeout = kProxyTimeout,
    });
    if (!response) return fail(response.error());

    log_.app_log("[api] proxy {} {} status={} bytes={}", valid->method, valid->path,
                 response->status, response->body.size());
    return ProxyResponse{
        .status = response->status,
        .content_type = is_plain_header_value(response->content_type) ? response->content_type : "",
        .body_base64 = encode_base64(bytes_of(response->body)),
    };
}

} // namespace quillora::api_proxy
