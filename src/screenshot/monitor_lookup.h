#pragma once

#include "platform/screen.h"
#include "support/result.h"

#include <cstdint>

namespace quillora::screenshot {

/// Size and origin are in physical pixels of the virtual screen.
struct MonitorInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double scale_factor = 1.0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// The monitor that holds the point, else the primary one, else the first.
Result<MonitorInfo> monitor_info_at(platform::Screen& screen, double x, double y);

} // namespace quillora::screenshot
