#include "platform/linux/privacy/desktop_privacy.h"

#include "platform/linux/glib/child_environment.h"

#include <gio/gdesktopappinfo.h>

#include <array>

namespace quillora::platform {
namespace {

constexpr auto kPrivacySchema = "org.gnome.desktop.privacy";
constexpr auto kMicrophoneSwitch = "disable-microphone";

/// The desktops' own pages first, then the mixer that the other desktops ship.
constexpr std::array kMicrophoneSettingsEntries{
    "gnome-microphone-panel.desktop",
    "gnome-privacy-panel.desktop",
    "kcm_pulseaudio.desktop",
    "cinnamon-settings-sound.desktop",
    "mate-volume-control.desktop",
    "org.pulseaudio.pavucontrol.desktop",
    "pavucontrol.desktop",
};

/// GSettings aborts on a schema or key that is not installed, so both are looked up first.
bool is_microphone_switched_off() {
    auto* installed = g_settings_schema_source_get_default();
    if (!installed) return false;
    const Handle<GSettingsSchema, g_settings_schema_unref> schema(
        g_settings_schema_source_lookup(installed, kPrivacySchema, /*recursive=*/true));
    if (!schema || !g_settings_schema_has_key(schema.get(), kMicrophoneSwitch)) return false;

    const ObjectPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    return g_settings_get_boolean(settings.get(), kMicrophoneSwitch);
}

/// Another desktop's settings program may be installed too, but would refuse to run.
ObjectPtr<GDesktopAppInfo> find_microphone_settings() {
    for (const auto* entry : kMicrophoneSettingsEntries) {
        ObjectPtr<GDesktopAppInfo> program(g_desktop_app_info_new(entry));
        if (program && g_desktop_app_info_get_show_in(program.get(), nullptr)) return program;
    }
    return nullptr;
}

} // namespace

std::optional<std::string> DesktopPrivacy::consent_value(Hive hive, std::string_view key) const {
    const bool is_users_microphone = hive == Hive::current_user && key == kMicrophoneConsentKey;
    if (is_users_microphone && is_microphone_switched_off()) return "Deny";
    return std::nullopt;
}

Result<> DesktopPrivacy::open_microphone_settings() {
    const auto program = find_microphone_settings();
    if (!program) return fail("This desktop has no settings program for the microphone");

    const auto context = launch_context_for_other_programs();
    ErrorSlot error;
    if (!g_app_info_launch(G_APP_INFO(program.get()), nullptr, context.get(), error.out())) {
        return fail(error.message());
    }
    return {};
}

} // namespace quillora::platform
