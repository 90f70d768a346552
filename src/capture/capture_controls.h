#pragma once

#include "support/result.h"

#include <optional>

namespace quillora::capture {

/// The windows and trays from which the user controls a capture. Called on the main thread with no
/// lock held, so each may read the recording state.
class CaptureControls {
public:
    virtual ~CaptureControls() = default;

    virtual Result<> show_floating_bar() = 0;
    virtual Result<> hide_floating_bar() = 0;

    virtual void present_main_window() = 0;
    virtual void conceal_main_window() = 0;

    /// Whether the desktop shows the trays, from which a capture can be stopped.
    virtual bool tray_is_shown() = 0;
    virtual void update_capture_tray(std::optional<bool> show_floating_bar) = 0;
    /// Removes the tray "capture-session" without a log line. True when there was one.
    virtual bool remove_capture_tray() = 0;
};

} // namespace quillora::capture
