/*
 * Works out how the X server stores pixels and converts its pictures to four bytes a pixel, blue
 * first. `of_screen` combines the root visual's colour masks with the storage format of the root
 * depth; `to_bgrx` then finds each row by its padded size, assembles each pixel in the server's
 * byte order and scales the masked colours to eight bits.
 */
#include "platform/linux/x11/pixel_format.h"

#include "platform/screen.h"

#include <climits>
#include <span>

namespace quillora::platform {
namespace {

const xcb_visualtype_t* find_root_visual(const xcb_screen_t& screen) {
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem > 0;
         xcb_depth_next(&depth)) {
        for (const auto& visual :
             std::span(xcb_depth_visuals(depth.data), depth.data->visuals_len)) {
            if (visual.visual_id == screen.root_visual) return &visual;
        }
    }
    return nullptr;
}

const xcb_format_t* find_format(const xcb_setup_t& setup, std::uint8_t depth) {
    for (const auto& format :
         std::span(xcb_setup_pixmap_formats(&setup), setup.pixmap_formats_len)) {
        if (format.depth == depth) return &format;
    }
    return nullptr;
}

// Puts the most significant byte in first. The bytes 34 12 with the low byte first are read from
// the end and give 0x1234.
std::uint32_t read_pixel(ByteView bytes, bool high_byte_first) {
    std::uint32_t pixel = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        pixel = pixel << CHAR_BIT | bytes[high_byte_first ? i : bytes.size() - 1 - i];
    }
    return pixel;
}

std::uint8_t colour_of(std::uint32_t pixel, std::uint32_t mask) {
    // Dividing by the mask removes its shift and scales at once: with mask 0xF800, the pixel
    // 0x8000 gives 32768 * 255 / 63488 = 131. The product needs 64 bits for masks in the high
    // bits, and the mask must not be zero.
    return static_cast<std::uint8_t>(std::uint64_t{pixel & mask} * UINT8_MAX / mask);
}

} // namespace

Result<PixelFormat> PixelFormat::of_screen(const X11Connection& connection) {
    const auto& setup = *xcb_get_setup(connection.get());
    const auto* visual = find_root_visual(connection.screen());
    const auto* format = find_format(setup, connection.screen().root_depth);
    // In other visual classes a pixel may be an index into a colour map, which masks cannot
    // decode.
    if (!visual || !format || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
        return fail("the screen is not in true colour");
    }
    // Uses the stored size, not the depth: 24-bit colour often takes 32 bits a pixel.
    return PixelFormat{.pixel_size = std::size_t{format->bits_per_pixel} / CHAR_BIT,
                       .row_alignment = std::size_t{format->scanline_pad} / CHAR_BIT,
                       .high_byte_first = setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
                       .red_mask = visual->red_mask,
                       .green_mask = visual->green_mask,
                       .blue_mask = visual->blue_mask};
}

std::size_t PixelFormat::row_size(std::uint32_t width) const {
    // Rounds up to whole alignment units: 5 pixels of 2 bytes, aligned to 4, take (10 + 3) / 4 * 4
    // = 12 bytes.
    return (width * pixel_size + row_alignment - 1) / row_alignment * row_alignment;
}

bool PixelFormat::is_bgrx() const {
    return pixel_size == Pixels::kBytesPerPixel && !high_byte_first && red_mask == 0xFF0000 &&
           green_mask == 0x00FF00 && blue_mask == 0x0000FF;
}

Bytes PixelFormat::to_bgrx(ByteView picture, std::uint32_t width, std::uint32_t height) const {
    Bytes converted(Pixels::kBytesPerPixel * width * height);
    auto* out = converted.data();
    for (std::size_t y = 0; y < height; ++y) {
        // Steps by the padded size, or each row after the first would start inside the padding
        // before it.
        const auto row = picture.subspan(y * row_size(width));
        for (std::size_t x = 0; x < width; ++x, out += Pixels::kBytesPerPixel) {
            const auto pixel = read_pixel(row.subspan(x * pixel_size, pixel_size), high_byte_first);
            // The fourth byte of each pixel is not written.
            out[0] = colour_of(pixel, blue_mask);
            out[1] = colour_of(pixel, green_mask);
            out[2] = colour_of(pixel, red_mask);
        }
    }
    return converted;
}

} // namespace quillora::platform
