#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quillora::platform {

/// A piece of an answer's body that has just arrived.
struct HttpChunk {
    std::uint16_t status = 0;
    std::optional<std::uint64_t> announced_length; ///< Of the whole body.
    std::size_t length = 0;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::optional<std::string> content_type;
    std::optional<std::string> bearer_token;
    Bytes body;

    bool follow_redirects = true;
    /// For the whole request, from connecting to the last byte of the answer.
    std::optional<std::chrono::milliseconds> timeout;
    /// For a download that may take any time, as long as it keeps moving.
    std::optional<std::chrono::seconds> stall_timeout;
    /// Turns the answer's body from the charset that it names into valid UTF-8.
    bool answer_as_text = false;
    std::function<void(const HttpChunk&)> on_chunk;
};

constexpr bool is_success(std::uint16_t status) {
    return status >= 200 && status <= 299;
}

struct HttpResponse {
    std::uint16_t status = 0;
    std::string content_type; ///< Empty when the answer names none.
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Speaks http and https only, on a connection of the request's own, and may be called from
    /// several threads at once. Every status is an answer; an error never quotes body or token.
    virtual Result<HttpResponse> send(const HttpRequest& request) = 0;
};

} // namespace quillora::platform
