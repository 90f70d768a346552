/*
 * Runs the real application with fakes for the desktop, network, input and secrets, while the file
 * access is the real POSIX one. A test gives `run` a script, which the fake loop plays in place of
 * its events. Within it, helpers send messages as a page would, close windows and choose tray
 * items, and turn the loop so that posted work gets done. When the script ends, the application is
 * destroyed, while the fakes and the log stay for the test to inspect.
 */
#pragma once

#include "config/app_context.h"
#include "fake_desktop.h"
#include "fakes/error_of.h"
#include "fakes/eventually.h"
#include "fakes/fake_environment.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_input_hook.h"
#include "fakes/fake_privacy.h"
#include "fakes/fake_screen.h"
#include "fakes/fake_secrets.h"
#include "fakes/fake_update_installer.h"
#include "fakes/log_messages.h"
#include "lib/application.h"
#include "platform/linux/system/posix_private_files.h"

#include <gmock/gmock.h>

namespace quillora {

using fakes::FakeWindow;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The whole program on a desktop of fakes, used the way its pages and its user would.
class ApplicationFixture : public testing::Test {
protected:
    /// Plays the script in place of the event loop, and gives the exit status.
    Result<int> run(std::function<void()> script) {
        desktop.loop.script = std::move(script);
        Application application(config, {"https://service.test", "https://identity.test"},
                                {desktop.facilities(), environment, hook, screen, privacy, http,
                                 files, protection, credentials, installer},
                                log);
        return application.run();
    }

    // Found by its title at each call, so the script has to run first for the window to exist.
    FakeWindow& main_window() const { return *desktop.windows.titled("Quillora Desktop"); }
    FakeWindow& bar() const { return *desktop.windows.titled("Quillora Capture"); }

    /// Turns the event loop until the condition holds.
    void wait_until(const std::function<bool()>& condition) {
        // Work may finish on another thread and post its result, so the loop is turned before each
        // check. `eventually` gives up after 30 seconds, and the test then fails.
        ASSERT_TRUE(fakes::eventually([&] {
            desktop.loop.turn();
            return condition();
        }));
    }

    std::string send(const FakeWindow& from, std::string_view message) {
        std::string reply;
        from.host->on_message(from.url, message, [&](const std::string& text) { reply = text; });
        // An empty text means that no reply has come yet, as replies are JSON.
        wait_until([&] { return !reply.empty(); });
        return reply;
    }

    /// The answer as JSON text, or "error: " and the command's text.
    std::string call(const FakeWindow& from, std::string_view command,
                     std::string_view args = "{}") {
        // `args` is pasted in as it stands, so it has to be JSON text itself.
        const auto reply =
            *parse_json(send(from, fmt::format(R"({{"command":"{}","args":{}}})", command, args)));
        // For example, `{"error":"busy"}` gives `error: busy`, and `{"value":true}` gives `true`.
        return reply.contains("error") ? "error: " + reply["error"].get<std::string>()
                                       : to_json_text(reply["value"]);
    }

    std::string call(std::string_view command, std::string_view args = "{}") {
        return call(main_window(), command, args);
    }

    void close(const FakeWindow& window) {
        // The listener may post work, so one turn follows.
        window.listener->on_close_requested();
        desktop.loop.turn();
    }

    void choose(const std::string& tray, const std::string& item) {
        desktop.trays.at(tray).on_menu_event(item);
        desktop.loop.turn();
    }

    std::vector<std::string> logged() const { return fakes::messages_of(log); }

    shell::ApplicationConfig config =
        *config::build_app_context({}, {.version = "1.2.3", .update_origin = "https://feed.test"});
    fakes::FakeDesktop desktop;
    fakes::FakeEnvironment environment;
    fakes::FakeInputHook hook;
    fakes::FakeScreen screen;
    fakes::FakePrivacy privacy;
    fakes::FakeHttpClient http;
    platform::PosixPrivateFiles files;
    fakes::FakeDataProtection protection;
    fakes::FakeCredentialStore credentials;
    fakes::FakeUpdateInstaller installer;
    AppLogStore log;
};

} // namespace quillora
