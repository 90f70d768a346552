#pragma once

#include "capture/capture_event.h"
#include "capture/event_emitter.h"
#include "platform/screen.h"
#include "screenshot/jpeg_encoder.h"
#include "support/app_log.h"
#include "support/result.h"

#include <functional>
#include <string_view>

namespace quillora::capture {

/// Sends each click to the pages twice under one id: at once, so that they can show the step, and
/// again when its screenshot is ready.
class ClickHandler {
public:
    ClickHandler(platform::Screen& screen, EventEmitter& events, AppLogStore& log,
                 std::function<void(const std::string& id)> count_click);

    /// The click is counted even when this fails.
    Result<> handle_click(double x, double y, std::string_view button);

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
