/*
 * Tests DesktopPrivacy against real GLib settings and desktop files. A case passes its checks to
 * in_own_process, which runs them in a child process, so the environment and settings they change
 * vanish with it. Two cases first point GLib at an empty data folder, and one of these adds
 * programs that leave a file behind when started.
 */
#include "platform/linux/privacy/desktop_privacy.h"

#include "fakes/eventually.h"
#include "platform/linux/glib/handles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// GLib reads its environment once, so each case runs in a process of its own, in a private
// desktop's home.

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;

template <typename Checks>
void in_own_process(Checks checks) {
    ASSERT_TRUE(std::getenv("PRIVATE_DESKTOP")) << "run this through tools/private-desktop";
    // Failures in the child do not reach the parent's test result, so the exit code carries them:
    // 0 when the checks held, 1 otherwise. std::_Exit skips exit handlers and static destructors.
    EXPECT_EXIT((checks(), std::_Exit(testing::Test::HasFailure() ? 1 : 0)),
                testing::ExitedWithCode(0), "");
}

/// An empty folder that is the only place to hold schemas and programs.
fs::path use_empty_data_folder() {
    auto folder = fs::temp_directory_path() / std::to_string(getpid());
    fs::create_directories(folder / "applications");
    setenv("XDG_DATA_DIRS", folder.c_str(), 1);
    return folder;
}

void install_program(const fs::path& folder, const std::string& name, const std::string& desktop) {
    // The temporary stream is flushed and closed at the end of the statement. A path is streamed
    // in double quotes, which Exec accepts.
    std::ofstream(folder / "applications" / (name + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=Settings\nOnlyShowIn=" << desktop
        << ";\nExec=touch " << folder / name << "\n";
}

TEST(DesktopPrivacy, TheUsersValueIsDenyWhileTheMicrophoneIsSwitchedOff) {
    in_own_process([] {
        // Keeps the switch in this process's memory, so the desktop's stored setting stays as it
        // is.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        const DesktopPrivacy privacy;
        EXPECT_EQ(privacy.consent_value(Hive::current_user, kMicrophoneConsentKey), std::nullopt);

        const ObjectPtr<GSettings> settings(g_settings_new("org.gnome.desktop.privacy"));
        g_settings_set_boolean(settings.get(), "disable-microphone", true);
        EXPECT_EQ(privacy.consent_value(Hive::current_user, kMicrophoneConsentKey), "Deny");
        EXPECT_EQ(privacy.consent_value(Hive::local_machine, kMicrophoneConsentKey), std::nullopt);
        EXPECT_EQ(privacy.consent_value(Hive::current_user, "webcam"), std::nullopt);
    });
}

TEST(DesktopPrivacy, ABareDesktopHasNoValueAndNoSettingsProgram) {
    in_own_process([] {
        use_empty_data_folder();
        DesktopPrivacy privacy;
        EXPECT_EQ(privacy.consent_value(Hive::current_user, kMicrophoneConsentKey), std::nullopt);
        EXPECT_EQ(privacy.open_microphone_settings(),
                  fail("This desktop has no settings program for the microphone"));
    });
}

TEST(DesktopPrivacy, OpensTheSettingsOfTheDesktopThatRuns) {
    in_own_process([] {
        const auto folder = use_empty_data_folder();
        install_program(folder, "gnome-microphone-panel", "GNOME");
        install_program(folder, "kcm_pulseaudio", "KDE");
        setenv("XDG_CURRENT_DESKTOP", "KDE", 1);

        EXPECT_TRUE(DesktopPrivacy().open_microphone_settings());
        // The launch does not wait for the program, so its file may appear a little later.
        EXPECT_TRUE(fakes::eventually([&] { return fs::exists(folder / "kcm_pulseaudio"); }));
    });
}

} // namespace
} // namespace quillora::platform
