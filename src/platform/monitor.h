#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillora::platform {

/// Physical pixels of the virtual screen that spans all monitors.
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const Rect&) const = default;

    /// The left and top edges lie inside, the right and bottom edges outside.
    bool contains(double px, double py) const {
        return px >= x && px < static_cast<double>(x) + width && py >= y &&
               py < static_cast<double>(y) + height;
    }
};

struct Monitor {
    std::optional<std::string> name;
    Rect bounds;
    double scale_factor = 1.0;
    bool primary = false;
};

} // namespace quillora::platform
