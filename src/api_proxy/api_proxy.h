#pragma once

#include "api_proxy/proxy_request.h"
#include "auth/api_base.h"
#include "auth/token_store.h"
#include "platform/http_client.h"
#include "support/app_log.h"
#include "support/json.h"

#include <cstdint>
#include <string>

namespace quillora::api_proxy {

struct ProxyResponse {
    std::uint16_t status = 0;
    std::string content_type;
    std::string body_base64;
};

/// Takes the response by value, so that `Json(std::move(response))` does not copy the body.
void to_json(Json& json, ProxyResponse response);

/// Sends a page's request to the service API with the stored access token. It never retries,
/// never refreshes and never reads the answer: every status is data for the page.
class ApiProxy {
public:
    ApiProxy(const auth::ApiBase& api_base, auth::TokenStore& tokens, platform::HttpClient& http,
             AppLogStore& log)
        : api_base_(api_base), tokens_(tokens), http_(http), log_(log) {}

    /// Waits for the service. Any number of calls may run at once.
    Result<ProxyResponse> api_proxy_fetch(const ProxyRequest& request) const;

private:
    const auth::ApiBase& api_base_;
    auth::TokenStore& tokens_;
    platform::HttpClient& http_;
    AppLogStore& log_;
};

} // namespace quillora::api_proxy
