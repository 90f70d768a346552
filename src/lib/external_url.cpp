#include "lib/external_url.h"

#include "support/text.h"

namespace quillora {

Result<> open_external_url(platform::UrlOpener& opener, std::string_view url) {
    const auto address = trim(url);
    if (address.empty()) return fail("URL is empty");
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        return fail("Only http(s) URLs are allowed");
    }
    return opener.open_url(std::string(address));
}

} // namespace quillora
