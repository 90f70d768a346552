#pragma once

#include "shell/app.h"
#include "support/app_log.h"

#include <optional>

namespace quillora {

/// The window from which the user controls a running capture. Main thread only.
class FloatingBar {
public:
    FloatingBar(shell::App& app, AppLogStore& log) : app_(app), log_(log) {}

    /// At the bottom centre of the main window's monitor, above everything else.
    Result<> show_floating_bar();
    Result<> hide_floating_bar();

private:
    std::optional<platform::Monitor> choose_monitor(const platform::Window& bar);
    Result<> position_floating_bar(platform::Window& bar, const platform::Monitor& monitor);
    void push_recording_state();

    shell::App& app_;
    AppLogStore& log_;
};

} // namespace quillora
