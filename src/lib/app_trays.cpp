#include "lib/app_trays.h"

#include "embedded/tray_png.h"

#include <algorithm>

namespace quillora {
namespace {

constexpr auto kAppTray = "app";
constexpr auto kCaptureTray = "capture-session";
constexpr auto kIdleTooltip = "Quillora";
constexpr auto kCapturingTooltip = "Quillora is capturing";

using std::chrono::steady_clock;
using namespace std::chrono_literals;

/// A panel answers a click on the icon within this, on its press or on its release.
constexpr auto kIconReaction = 500ms;
/// A menu is taken to have been open at most this long before an entry is chosen.
constexpr auto kLongestMenuChoice = 30s;
/// A panel may tell that the menu has closed a moment before it tells what was chosen in it.
constexpr auto kChoiceAfterClosing = 500ms;

std::string name_of(platform::TrayIconEvent::Button button) {
    using Button = platform::TrayIconEvent::Button;
    switch (button) {
    case Button::left: return "left";
    case Button::middle: return "middle";
    case Button::right: break;
    }
    return "right";
}

} // namespace

void AppTrays::ensure_app_tray() {
    if (app_.trays().find(kAppTray)) return;
    const bool shown = show_tray({
        .id = kAppTray,
        .tooltip = kIdleTooltip,
        .menu{
            {"app-open", "Open Quillora"}, {"capture-stop", "Stop capture"}, {"app-quit", "Quit"}},
    });
    // Until the desktop has said whether it shows trays, the first answer tells.
    const auto host = tray_host();
    if (!shown || !host) return;
    if (*host) {
        log_.app_log("[capture] app tray shown");
    } else {
        log_.app_log("[capture] app tray made, but no tray host shows it");
    }
}

void AppTrays::on_host_change(bool shown) {
    if (!shown) {
        log_.app_log("[lifecycle] no tray host: closing the main window quits, or minimises it "
                     "during a capture");
        return;
    }
    log_.app_log("[lifecycle] tray host registered");
    if (app_.trays().find(kAppTray)) log_.app_log("[capture] app tray shown");
}

void AppTrays::update_capture_tray(std::optional<bool> show_floating_bar) {
    const bool only_sign_of_capture = !show_floating_bar.value_or(true);
    set_tray_tooltip(only_sign_of_capture);
    if (!only_sign_of_capture) {
        if (remove_capture_tray()) log_.app_log("[capture] tray removed");
        return;
    }
    if (app_.trays().find(kAppTray) || app_.trays().find(kCaptureTray)) return;
    const bool shown = show_tray({
        .id = kCaptureTray,
        .tooltip = kCapturingTooltip,
        .menu{{"capture-open", "Open Quillora"}, {"capture-stop", "Stop capture"}},
    });
    if (shown) log_.app_log("[capture] tray shown");
}

bool AppTrays::remove_capture_tray() {
    return app_.trays().remove(kCaptureTray);
}

bool AppTrays::show_tray(platform::TraySettings settings) {
    settings.on_icon_event = [this](platform::TrayIconEvent event) { on_tray_icon_event(event); };
    settings.on_menu_opened = [this] { on_menu_opened(); };
    settings.on_menu_closed = [this] { on_menu_closed(); };
    if (!menu_handler_installed_) {
        settings.on_menu_event = [this](const std::string& id) { handle_tray_menu_item(id); };
    }
    const auto shown = tray_icon_image().and_then([&](platform::Image icon) {
        settings.icon = std::move(icon);
        return app_.trays().create(std::move(settings));
    });
    if (!shown) {
        log_.app_log("[capture] tray show failed: {}", shown.error());
        return false;
    }
    menu_handler_installed_ = true;
    return true;
}

Result<platform::Image> AppTrays::tray_icon_image() const {
    if (const auto& icon = app_.default_window_icon()) return *icon;
    auto glyph = app_.desktop().image_decoder.decode_png(embedded::kTrayPng);
    if (!glyph) return fail("no tray icon available: {}", glyph.error());
    return glyph;
}

void AppTrays::set_tray_tooltip(bool capturing) {
    auto* tray = app_.trays().find(kAppTray);
    if (!tray) return;
    const auto set = tray->set_tooltip(capturing ? kCapturingTooltip : kIdleTooltip);
    if (!set) log_.app_log("[capture] tray tooltip failed: {}", set.error());
}

/// The clicks that open the menu and choose from it are the program's own, like those on the
/// floating bar, and no step of the capture. The capture has seen them already: they are taken
/// back. The panel opens the menu in answer to a right press on the icon.
void AppTrays::on_menu_opened() {
    const auto now = steady_clock::now();
    // Some panels tell of one opening in both ways.
    if (menu_ && now - menu_->since < kIconReaction) return;
    menu_ = OpenMenu{.since = now, .until = now + kLongestMenuChoice};
    if (actions_.withdraw_clicks) {
        actions_.withdraw_clicks({.since = now - kIconReaction, .buttons = {"right"}});
    }
}

void AppTrays::on_menu_closed() {
    if (menu_) menu_->until = std::min(menu_->until, steady_clock::now() + kChoiceAfterClosing);
}

/// A panel may also activate the icon with no press at all. One that says where it was clicked
/// names the press that reached it.
void AppTrays::on_tray_icon_event(platform::TrayIconEvent event) {
    if (event.place && actions_.withdraw_clicks) {
        actions_.withdraw_clicks({.since = steady_clock::now() - kIconReaction,
                                  .buttons = {name_of(event.button)},
                                  .near = event.place});
    }
    using Event = platform::TrayIconEvent;
    if (event.button == Event::Button::left && event.action != Event::Action::pressed) {
        open_main_window();
    }
}

void AppTrays::handle_tray_menu_item(const std::string& id) {
    // While the menu is open, it holds the pointer: the press that chose was on it. Of a panel
    // that did not say when it opened the menu, nothing can be told.
    if (menu_ && steady_clock::now() <= menu_->until && actions_.withdraw_clicks) {
        actions_.withdraw_clicks({.since = menu_->since, .buttons = {"left", "right"}});
    }
    menu_.reset();
    if (id == "app-open" || id == "capture-open") {
        open_main_window();
    } else if (id == "capture-stop") {
        const auto ended = actions_.end_recording();
        if (!ended) log_.app_log("[capture] tray stop failed: {}", ended.error());
        set_tray_tooltip(false);
    } else if (id == "app-quit") {
        actions_.quit_app();
    }
}

void AppTrays::open_main_window() {
    actions_.present_main_window();
    log_.app_log("[capture] tray open main");
}

} // namespace quillora
