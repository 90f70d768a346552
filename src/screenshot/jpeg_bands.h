#pragma once

#include "support/bytes.h"

#include <cstdint>
#include <span>

namespace quillora::screenshot {

/// Stacks pictures, given from the top, into one of that height without decoding them.
///
/// They must be baseline JPEG files of one width and the same tables, each of `band_blocks` coded
/// blocks, though the last may have fewer. A decoder starts afresh after a restart marker just as
/// it does at the start of a file, so such a marker is all that has to stand between them.
void join_jpeg_bands(std::span<const ByteView> bands, std::uint16_t band_blocks,
                     std::uint16_t height, Bytes& joined);

} // namespace quillora::screenshot
