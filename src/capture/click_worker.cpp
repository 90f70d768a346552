#include "capture/click_worker.h"

#include "capture/click_filters.h"
#include "capture/click_handler.h"

namespace quillora::capture {
namespace {

constexpr std::string_view kCaptureError = "capture-error";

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

/// A plain text, as ever, unless the pages already show a step for the click: then they need its
/// id.
Json error_payload(const ClickFailure& failure) {
    if (!failure.event_id) return failure.message;
    return {{"message", failure.message}, {"id", *failure.event_id}};
}

} // namespace

void run_click_worker(const ClickWorkerContext& context) {
    ClickHandler handler(context.screen, context.events, context.log, context.count_click);
    std::optional<ClickSignal> last_accepted;
    while (const auto click = context.clicks.receive()) {
        if (!passes_filters(context, last_accepted, *click)) continue;
        if (const auto handled = handler.handle_click(click->x, click->y, click->button);
            !handled) {
            context.log.app_log("[capture] click handle failed: {}", handled.error().message);
            context.events.emit(kCaptureError, error_payload(handled.error()));
        }
    }
}

} // namespace quillora::capture
