/*
 * Builds a proxied request from arbitrary lines and checks that its URL stays under the service's
 * base path.
 */
#include "api_proxy/proxy_request.h"
#include "fuzzing.h"
#include "support/url.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = text_of({data, size});
    const auto next = [&] { return to_valid_utf8(fuzz::take_line(input)); };
    // Braces evaluate from left to right, so the five calls take the first five lines in order.
    const auto request = api_proxy::validate({next(), next(), next(), next(), next()});
    if (!request) return 0;

    const auto url = parse_url(
        api_proxy::build_proxy_url("https://service.test/api", request->path, request->query));
    if (!url) return 0;
    fuzz::require(url->host == "service.test" && !url->port, "the host is the service");
    fuzz::require(url->path.starts_with("/api/"), "the path starts at the base");
    // The added slash catches a path that ends in `/..` too: `/api/%2e%2e` becomes `/api/../`.
    fuzz::require(!contains(percent_decode(url->path) + '/', "/../"), "the path never climbs");
    return 0;
}
