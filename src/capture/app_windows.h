#pragma once

#include "platform/monitor.h"

#include <optional>
#include <string_view>

namespace quillora::capture {

/// Where the application's own windows are. The click worker asks from its thread and holds no
/// lock meanwhile, so an answer may wait for the main thread.
class AppWindows {
public:
    virtual ~AppWindows() = default;

    /// With the frame. None when the window is missing or not visible, or cannot be measured.
    virtual std::optional<platform::Rect> visible_outer_rect(std::string_view label) = 0;

    /// True while a capture hides the main window.
    virtual bool main_concealed() = 0;
};

} // namespace quillora::capture
