#include "capture/click_handler.h"

#include "screenshot/monitor_screenshot.h"
#include "support/clock.h"
#include "support/uuid.h"

namespace quillora::capture {
namespace {

using screenshot::MonitorInfo;

constexpr std::string_view kCaptureEvent = "capture-event";

void place_on_monitor(CaptureEvent& event, const MonitorInfo& monitor, double x, double y) {
    event.position = {x - monitor.x, y - monitor.y};
    event.viewport = {monitor.width, monitor.height};
    event.device_pixel_ratio = monitor.scale_factor;
}

std::string details_of(const CaptureEvent& event) {
    return fmt::format("id={} local_x={:.0f} local_y={:.0f}", event.id, event.position.x,
                       event.position.y);
}

} // namespace

ClickHandler::ClickHandler(platform::Screen& screen, EventEmitter& events, AppLogStore& log,
                           std::function<void(const std::string& id)> count_click)
    : screen_(screen), events_(events), log_(log), count_click_(std::move(count_click)) {}

tl::expected<void, ClickFailure> ClickHandler::handle_click(double x, double y,
                                                            std::string_view button) {
    log_.app_log("[capture] clicked element role=None label=None");
    CaptureEvent event{.id = random_uuid(),
                       .kind = CaptureEventKind::click,
                       .timestamp = unix_millis(),
                       .description = fmt::format("Click ({})", button)};
    const auto monitor = screenshot::monitor_info_at(screen_, x, y).value_or(MonitorInfo{});
    place_on_monitor(event, monitor, x, y);
    count_click_(event.id);

    if (const auto emitted = emit_pending(event); !emitted) {
        return tl::unexpected(ClickFailure{.message = emitted.error()});
    }
    auto id = event.id;
    if (const auto emitted = emit_with_screenshot(std::move(event), x, y); !emitted) {
        return tl::unexpected(ClickFailure{.message = emitted.error(), .event_id = std::move(id)});
    }
    return {};
}

Result<> ClickHandler::emit_pending(const CaptureEvent& event) {
    const auto emitted = events_.emit(kCaptureEvent, to_payload(event));
    if (!emitted) return fail("Failed to emit pending event: {}", emitted.error());
    log_.app_log("[capture] emitted pending capture-event {} (awaiting screenshot)",
                 details_of(event));
    return {};
}

Result<> ClickHandler::emit_with_screenshot(CaptureEvent event, double x, double y) {
    auto shot = screenshot::capture_monitor_at(screen_, encoder_, x, y);
    if (!shot) return fail(shot.error());

    // The monitors may have changed since the first event, and the position must fit the picture.
    place_on_monitor(event, shot->monitor, x, y);
    const auto details = details_of(event);
    const auto base64_length = shot->image_base64().size();
    event.screenshot = std::move(shot->data_url);

    const auto emitted = events_.emit(kCaptureEvent, to_payload(std::move(event)));
    if (!emitted) return fail("Failed to emit event: {}", emitted.error());
    log_.app_log("[capture] emitted capture-event screenshot {} jpeg_b64_len={}", details,
                 base64_length);
    return {};
}

} // namespace quillora::capture
