#pragma once

#include "platform/http_client.h"

namespace quillora::platform {

/// Verifies certificates against the system's roots and obeys the proxy variables of the
/// environment. Make it before the process starts threads: that starts the library.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;
    ~CurlHttpClient() override;

    Result<HttpResponse> send(const HttpRequest& request) override;
};

} // namespace quillora::platform
