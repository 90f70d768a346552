#pragma once

#include "platform/linux/x11/connection.h"
#include "support/bytes.h"
#include "support/result.h"

#include <cstddef>
#include <cstdint>

namespace quillora::platform {

/// How an X server lays out the pictures of its screen.
struct PixelFormat {
    static Result<PixelFormat> of_screen(const X11Connection& connection);

    std::size_t row_size(std::uint32_t width) const;

    /// True when the pictures are already what `Pixels` holds, as on nearly every desktop.
    bool is_bgrx() const;

    /// For the others: 16 bits a pixel on remote desktops, 10 bits a colour on some monitors.
    Bytes to_bgrx(ByteView picture, std::uint32_t width, std::uint32_t height) const;

    std::size_t pixel_size = 0;
    std::size_t row_alignment = 0;
    bool high_byte_first = false;
    std::uint32_t red_mask = 0;
    std::uint32_t green_mask = 0;
    std::uint32_t blue_mask = 0;
};

} // namespace quillora::platform
