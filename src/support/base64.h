#pragma once

#include "support/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

/// The standard alphabet, padded, without line breaks. The prefix is put in front as it is.
std::string encode_base64(ByteView bytes, std::string_view prefix = {});

/// Takes only the canonical form: padded, no white space, no stray bits in the last digit.
std::optional<Bytes> decode_base64(std::string_view text);

/// The URL-safe alphabet without padding, as in a JSON Web Token; as strict as `decode_base64`.
std::optional<Bytes> decode_base64_url(std::string_view text);

} // namespace quillora
