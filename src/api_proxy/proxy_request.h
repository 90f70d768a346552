#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::api_proxy {

/// As a page sent it.
struct ProxyRequest {
    std::string method;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> content_type;
    std::optional<std::string> body_base64;
};

/// A request that stays below the API base.
struct ValidatedRequest {
    std::string method;
    std::string path;  ///< Begins with a slash.
    std::string query; ///< Empty for none.
    std::optional<std::string> content_type;
    Bytes body;
};

/// Fails with the text of the first member that is refused.
Result<ValidatedRequest> validate(const ProxyRequest& request);

std::string build_proxy_url(std::string_view base, std::string_view path, std::string_view query);

} // namespace quillora::api_proxy
