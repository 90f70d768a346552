#pragma once

#include "platform/monitor.h"
#include "support/bytes.h"
#include "support/result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillora::platform {

/// Rows from the top, without padding. A pixel is blue, green, red and a byte that means nothing:
/// the order in which screens keep them, so that a picture is encoded without being converted.
struct Pixels {
    static constexpr std::size_t kBytesPerPixel = 4;

    ByteView bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// For one thread at a time.
class Screen {
public:
    virtual ~Screen() = default;

    /// The monitors as they are now, in a stable order.
    virtual Result<std::vector<Monitor>> monitors() = 0;

    /// The pixels belong to the screen and last until it is used again.
    virtual Result<Pixels> capture(const Rect& area) = 0;
};

} // namespace quillora::platform
