#pragma once

#include "platform/url_opener.h"
#include "support/result.h"

#include <string_view>

namespace quillora {

/// Opens a web address, and no other kind, in the user's browser.
Result<> open_external_url(platform::UrlOpener& opener, std::string_view url);

} // namespace quillora
