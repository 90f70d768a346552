#include "capture/click_filters.h"

#include "support/identity.h"

#include <cmath>

namespace quillora::capture {
namespace {

constexpr std::uint64_t kRepeatWindowMs = 80;
constexpr double kRepeatRadius = 8.0;

bool is_repeat(const ClickSignal& last, const ClickSignal& next) {
    if (next.mouse_event_number != 0 && next.mouse_event_number == last.mouse_event_number) {
        return true;
    }
    const auto elapsed_ms = next.event_ms > last.event_ms ? next.event_ms - last.event_ms : 0;
    return next.button == last.button && elapsed_ms <= kRepeatWindowMs &&
           std::hypot(next.x - last.x, next.y - last.y) <= kRepeatRadius;
}

bool window_contains_point(AppWindows& windows, std::string_view label, double x, double y) {
    const auto rect = windows.visible_outer_rect(label);
    return rect && rect->contains(x, y);
}

} // namespace

bool accept_distinct_click(std::optional<ClickSignal>& last_accepted, const ClickSignal& click) {
    if (last_accepted && is_repeat(*last_accepted, click)) return false;
    last_accepted = click;
    return true;
}

bool is_click_on_app_window(AppWindows& windows, double x, double y) {
    return window_contains_point(windows, kFloatingBarLabel, x, y) ||
           (!windows.main_concealed() && window_contains_point(windows, kMainLabel, x, y));
}

} // namespace quillora::capture
