#include "screenshot/monitor_lookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillora::screenshot {
namespace {

using platform::Monitor;

double whole_pixel(double coordinate) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (std::isnan(coordinate)) return 0;
    return std::clamp<double>(std::trunc(coordinate), Limits::min(), Limits::max());
}

Result<Monitor> find_monitor_at(platform::Screen& screen, double x, double y) {
    const auto monitors = screen.monitors();
    if (!monitors) return fail("Failed to list monitors: {}", monitors.error());
    if (monitors->empty()) return fail("No display found");

    const auto holder = std::ranges::find_if(*monitors, [&](const Monitor& monitor) {
        return monitor.bounds.contains(whole_pixel(x), whole_pixel(y));
    });
    if (holder != monitors->end()) return *holder;

    const auto primary = std::ranges::find_if(*monitors, &Monitor::primary);
    return primary != monitors->end() ? *primary : monitors->front();
}

} // namespace

Result<MonitorInfo> monitor_info_at(platform::Screen& screen, double x, double y) {
    return find_monitor_at(screen, x, y).map([](const Monitor& monitor) {
        return MonitorInfo{.width = monitor.bounds.width,
                           .height = monitor.bounds.height,
                           .scale_factor = monitor.scale_factor,
                           .x = monitor.bounds.x,
                           .y = monitor.bounds.y};
    });
}

} // namespace quillora::screenshot
