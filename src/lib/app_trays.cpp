#include "lib/app_trays.h"

#include "embedded/tray_png.h"

namespace quillora {
namespace {

constexpr auto kAppTray = "app";
constexpr auto kCaptureTray = "capture-session";
constexpr auto kIdleTooltip = "Quillora";
constexpr auto kCapturingTooltip = "Quillora is capturing";

} // namespace

void AppTrays::ensure_app_tray() {
    if (app_.trays().find(kAppTray)) return;
    const bool shown = show_tray({
        .id = kAppTray,
        .tooltip = kIdleTooltip,
        .menu{
            {"app-open", "Open Quillora"}, {"capture-stop", "Stop capture"}, {"app-quit", "Quit"}},
    });
    if (shown) log_.app_log("[capture] app tray shown");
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

void AppTrays::on_tray_icon_event(platform::TrayIconEvent event) {
    using Event = platform::TrayIconEvent;
    if (event.button == Event::Button::left && event.action != Event::Action::pressed) {
        open_main_window();
    }
}

void AppTrays::handle_tray_menu_item(const std::string& id) {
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
