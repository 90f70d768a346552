#pragma once

#include "capture/app_windows.h"
#include "capture/capture_controls.h"
#include "capture/event_emitter.h"
#include "lib/app_trays.h"
#include "lib/floating_bar.h"
#include "lib/main_window.h"
#include "shell/app.h"

namespace quillora {

/// Gives a capture what it needs from the application around it.
class CaptureHost final : public capture::EventEmitter,
                          public capture::AppWindows,
                          public capture::CaptureControls {
public:
    CaptureHost(shell::App& app, MainWindow& main_window, FloatingBar& bar, AppTrays& trays)
        : app_(app), main_window_(main_window), bar_(bar), trays_(trays) {}

    Result<> emit(std::string_view event, Json payload) override;
    Result<> emit_to(std::string_view label, std::string_view event, Json payload) override;

    std::optional<platform::Rect> visible_outer_rect(std::string_view label) override;
    bool main_concealed() override { return main_window_.is_concealed(); }

    Result<> show_floating_bar() override { return bar_.show_floating_bar(); }
    Result<> hide_floating_bar() override { return bar_.hide_floating_bar(); }
    void present_main_window() override { main_window_.present_main_window(); }
    void conceal_main_window() override { main_window_.conceal_main_window(); }
    /// Until the desktop has said, the preference holds: should it have no tray host, the bar is
    /// shown then.
    bool tray_is_shown() override { return trays_.tray_host().value_or(true); }
    void update_capture_tray(std::optional<bool> bar) override { trays_.update_capture_tray(bar); }
    bool remove_capture_tray() override { return trays_.remove_capture_tray(); }

private:
    shell::App& app_;
    MainWindow& main_window_;
    FloatingBar& bar_;
    AppTrays& trays_;
};

} // namespace quillora
