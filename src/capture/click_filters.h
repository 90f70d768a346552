#pragma once

#include "capture/app_windows.h"
#include "capture/click_signal.h"

#include <optional>

namespace quillora::capture {

/// True unless the click repeats the last accepted one, whose place it then takes. Two hooks can
/// report one press while a new listener takes over from the old one.
bool accept_distinct_click(std::optional<ClickSignal>& last_accepted, const ClickSignal& click);

/// True in the floating bar, and in the main window while that is not concealed.
bool is_click_on_app_window(AppWindows& windows, double x, double y);

} // namespace quillora::capture
