#pragma once

#include "shell/windows.h"
#include "support/app_log.h"

#include <atomic>

namespace quillora {

void apply_window_chrome(platform::Window& window);

/// The window labelled "main", which is looked up each time and may be missing. Main thread only.
class MainWindow {
public:
    MainWindow(shell::Windows& windows, AppLogStore& log) : windows_(windows), log_(log) {}

    platform::Window* find() const;

    /// Shows, restores and focuses the window, and nothing else.
    void bring_forward() const;

    void present_main_window();
    /// Hides the window for a capture.
    void conceal_main_window();
    /// Presents the window, or makes a new one when it has gone.
    void ensure_main_window();

    /// Any thread may ask.
    bool is_concealed() const { return concealed_; }

private:
    shell::Windows& windows_;
    AppLogStore& log_;
    std::atomic<bool> concealed_ = false;
};

} // namespace quillora
