#pragma once

#include "capture/click_signal.h"
#include "shell/app.h"
#include "support/app_log.h"

#include <chrono>
#include <functional>
#include <optional>

namespace quillora {

/// What a tray's icon and menu can ask for.
struct TrayActions {
    std::function<void()> present_main_window;
    std::function<Result<>()> end_recording;
    std::function<void()> quit_app;
    /// Takes back from a capture the clicks that reached the tray.
    std::function<void(const capture::ClickWithdrawal&)> withdraw_clicks;
};

/// The application's tray, and the one that stands in for it during a capture without the floating
/// bar when it is missing. Failures are only logged. Main thread only.
class AppTrays {
public:
    AppTrays(shell::App& app, TrayActions actions, AppLogStore& log)
        : app_(app), actions_(std::move(actions)), log_(log) {}

    void ensure_app_tray();

    /// Whether the desktop shows the trays now; none until it has said.
    std::optional<bool> tray_host() const { return app_.desktop().notification_area.has_host(); }
    /// Logs each change, and the first answer.
    void on_host_change(bool shown);
    void update_capture_tray(std::optional<bool> show_floating_bar);

    /// Whether there was one.
    bool remove_capture_tray();

private:
    bool show_tray(platform::TraySettings settings);
    Result<platform::Image> tray_icon_image() const;
    void set_tray_tooltip(bool capturing);

    void on_tray_icon_event(platform::TrayIconEvent event);
    void on_menu_opened();
    void on_menu_closed();
    void handle_tray_menu_item(const std::string& id);
    void open_main_window();

    shell::App& app_;
    TrayActions actions_;
    AppLogStore& log_;
    /// The one listener hears the menus of both trays.
    bool menu_handler_installed_ = false;
    /// The menu that the panel has opened, until an entry is chosen in it, or a moment after it
    /// closed.
    struct OpenMenu {
        std::chrono::steady_clock::time_point since;
        std::chrono::steady_clock::time_point until;
    };
    std::optional<OpenMenu> menu_;
};

} // namespace quillora
