#pragma once

#include "capture/capture_event.h"
#include "capture/event_emitter.h"
#include "platform/screen.h"
#include "screenshot/jpeg_encoder.h"
#include "support/app_log.h"
#include "support/result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::capture {

/// Why a click did not reach the pages whole. Once they have its first event, they learn its id, so
/// that they can finish that step without a picture.
struct ClickFailure {
    std::string message;
    std::optional<std::string> event_id;

    bool operator==(const ClickFailure&) const = default;
};

/// Sends each click to the pages twice under one id: at once, so that they can show the step, and
/// again when its screenshot is ready.
class ClickHandler {
public:
    ClickHandler(platform::Screen& screen, EventEmitter& events, AppLogStore& log,
                 std::function<void(const std::string& id)> count_click);

    /// The click is counted even when this fails.
    tl::expected<void, ClickFailure> handle_click(double x, double y, std::string_view button);

private:
    Result<> emit_pending(const CaptureEvent& event);
    Result<> emit_with_screenshot(CaptureEvent event, double x, double y);

    platform::Screen& screen_;
    EventEmitter& events_;
    AppLogStore& log_;
    std::function<void(const std::string& id)> count_click_;
    screenshot::JpegEncoder encoder_;
};

} // namespace quillora::capture
