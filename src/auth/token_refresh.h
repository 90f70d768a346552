#pragma once

#include "auth/api_base.h"
#include "auth/token_store.h"
#include "platform/http_client.h"

#include <mutex>
#include <string>

namespace quillora::auth {

class TokenRefresh {
public:
    TokenRefresh(const ApiBase& api_base, TokenStore& tokens, platform::HttpClient& http)
        : api_base_(api_base), tokens_(tokens), http_(http) {}

    /// Waits for the service. Calls that overlap share the answer of one request.
    Result<std::string> refresh_access_token();

private:
    Result<std::string> refresh(const StoredTokens& session);
    Result<std::string> stored_access_token();

    const ApiBase& api_base_;
    TokenStore& tokens_;
    platform::HttpClient& http_;
    std::mutex refresh_lock_;
};

} // namespace quillora::auth
