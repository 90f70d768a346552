#include "capture/click_worker.h"

#include "capture/click_filters.h"
#include "capture/click_handler.h"

#include <deque>

namespace quillora::capture {
namespace {

constexpr std::string_view kCaptureError = "capture-error";
constexpr std::string_view kCaptureEventWithdrawn = "capture-event-withdrawn";

/// A tray answers a click within a second; an older click is not the one that reached it.
constexpr std::size_t kRememberedClicks = 8;

struct HandledClick {
    std::string id;
    std::uint64_t pressed_ms = 0;
};

/// Newest first. When only the newest press is meant, it is taken back only if it was handled:
/// a press that was dropped leaves the click before it alone.
void withdraw_clicks(const ClickWorkerContext& context, std::deque<HandledClick>& recent,
                     const ClickSignal& request, std::uint64_t newest_press_ms) {
    const bool only_newest = request.withdraws == 1;
    if (only_newest && (recent.empty() || recent.back().pressed_ms != newest_press_ms)) return;
    for (std::size_t taken = 0; taken < request.withdraws && !recent.empty(); ++taken) {
        const auto& click = recent.back();
        if (click.pressed_ms < request.event_ms) break;
        context.uncount_click();
        context.log.app_log("[capture] click withdrawn (own tray) id={}", click.id);
        context.events.emit(kCaptureEventWithdrawn, click.id);
        recent.pop_back();
    }
}

std::string place_of(const ClickSignal& click) {
    return fmt::format("x={:.0f} y={:.0f}", click.x, click.y);
}

std::string details_of(const ClickSignal& click) {
    return fmt::format("{} button={} event_ms={} mouse_event_number={}", place_of(click),
                       click.button, click.event_ms, click.mouse_event_number);
}

bool passes_filters(const ClickWorkerContext& context, std::optional<ClickSignal>& last_accepted,
                    const ClickSignal& click) {
    auto& log = context.log;
    if (!context.is_recording) return false;
    if (context.is_paused) {
        log.app_log("[capture] click ignored (paused) {} button={}", place_of(click), click.button);
        return false;
    }
    if (!accept_distinct_click(last_accepted, click)) {
        log.app_log("[capture] click ignored (duplicate) {}", details_of(click));
        return false;
    }
    log.app_log("[capture] click signal {}", details_of(click));
    if (is_click_on_app_window(context.windows, click.x, click.y)) {
        log.app_log("[capture] click ignored (app window) {}", place_of(click));
        return false;
    }
    return true;
}

} // namespace

void run_click_worker(const ClickWorkerContext& context) {
    std::deque<HandledClick> recent;
    std::uint64_t pressed_ms = 0;
    std::uint64_t newest_press_ms = 0;
    ClickHandler handler(context.screen, context.events, context.log, [&](const std::string& id) {
        context.count_click();
        recent.push_back({id, pressed_ms});
        if (recent.size() > kRememberedClicks) recent.pop_front();
    });
    std::optional<ClickSignal> last_accepted;
    while (const auto click = context.clicks.receive()) {
        if (click->withdraws > 0) {
            withdraw_clicks(context, recent, *click, newest_press_ms);
            continue;
        }
        newest_press_ms = click->event_ms;
        if (!passes_filters(context, last_accepted, *click)) continue;
        pressed_ms = click->event_ms;
        if (const auto handled = handler.handle_click(click->x, click->y, click->button);
            !handled) {
            context.log.app_log("[capture] click handle failed: {}", handled.error());
            context.events.emit(kCaptureError, handled.error());
        }
    }
}

} // namespace quillora::capture
