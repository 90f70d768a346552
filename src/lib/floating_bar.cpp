#include "lib/floating_bar.h"

#include "capture/capture_state.h"
#include "config/app_context.h"
#include "support/identity.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillora {
namespace {

constexpr int kBottomMargin = 40;

std::int64_t to_physical(int logical, double scale) {
    using Limits = std::numeric_limits<std::int32_t>;
    const double pixels = std::round(logical * scale);
    if (std::isnan(pixels)) return 0;
    return static_cast<std::int64_t>(std::clamp<double>(pixels, Limits::min(), Limits::max()));
}

} // namespace

Result<> FloatingBar::show_floating_bar() {
    auto* bar = app_.windows().find(kFloatingBarLabel);
    if (!bar) {
        log_.app_log("[capture] floating bar window missing (label=capture-float)");
        return fail("Floating capture window not found");
    }
    const auto monitor = choose_monitor(*bar);
    if (!monitor) return fail("No monitor available");

    bar->set_size(config::kFloatingBarSize);
    bar->set_shadow(false);
    auto shown = position_floating_bar(*bar, *monitor).and_then([&] { return bar->show(); });
    if (!shown) return shown;

    // Showing and moving a window can each undo its place or bring its shadow back.
    bar->set_always_on_top(true);
    bar->set_visible_on_all_desktops(true);
    bar->set_shadow(false);
    position_floating_bar(*bar, *monitor);
    bar->set_shadow(false);

    push_recording_state();
    return {};
}

Result<> FloatingBar::hide_floating_bar() {
    auto* bar = app_.windows().find(kFloatingBarLabel);
    if (!bar) return {};
    return bar->hide().map([this] {
        app_.events().emit_to(kFloatingBarLabel, capture::kRecordingStateChanged,
                              capture::RecordingState{});
    });
}

std::optional<platform::Monitor> FloatingBar::choose_monitor(const platform::Window& bar) {
    const auto* main = app_.windows().find(kMainLabel);
    if (auto monitor = main ? main->current_monitor() : std::nullopt) {
        log_.app_log("[capture] floating bar target monitor from main window: {}",
                     debug_optional(monitor->name));
        return monitor;
    }
    const auto monitor = bar.current_monitor();
    return monitor ? monitor : bar.primary_monitor();
}

Result<> FloatingBar::position_floating_bar(platform::Window& bar,
                                            const platform::Monitor& monitor) {
    const auto& area = monitor.bounds;
    const double scale = monitor.scale_factor;
    const auto width = to_physical(config::kFloatingBarSize.width, scale);
    const auto height = to_physical(config::kFloatingBarSize.height, scale);
    const auto margin = to_physical(kBottomMargin, scale);

    const auto x = static_cast<std::int32_t>(area.x + (area.width - width) / 2);
    const auto y = static_cast<std::int32_t>(area.y + (area.height - (height + margin)));
    log_.app_log("[capture] positioning floating bar: mon_pos=({},{}) mon_sz=({},{}) "
                 "scale={:.1f} -> pos=({},{})",
                 area.x, area.y, area.width, area.height, scale, x, y);
    return bar.set_position(x, y);
}

void FloatingBar::push_recording_state() {
    auto* capture = app_.state().find<capture::CaptureState>();
    if (!capture) {
        log_.app_log("[capture] floating bar shown (no session state to push)");
        return;
    }
    const auto state = capture->read_recording_state();
    if (!state) return;
    app_.events().emit_to(kFloatingBarLabel, capture::kRecordingStateChanged, *state);
    log_.app_log("[capture] floating bar shown + state pushed recording={} events={}",
                 state->is_recording, state->event_count);
}

} // namespace quillora
