#pragma once

#include <string>
#include <string_view>

namespace quillora::platform {

/// An HTTP body as valid UTF-8. A byte-order mark decides its charset, else the content type, else
/// it is UTF-8. What cannot be decoded becomes U+FFFD.
std::string decode_text(std::string_view body, std::string_view content_type);

} // namespace quillora::platform
