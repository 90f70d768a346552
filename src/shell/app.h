#pragma once

#include "platform/desktop.h"
#include "shell/application_config.h"
#include "shell/bridge.h"
#include "shell/command_table.h"
#include "shell/events.h"
#include "shell/main_thread.h"
#include "shell/managed_state.h"
#include "shell/trays.h"
#include "shell/windows.h"
#include "support/app_log.h"
#include "support/thread_group.h"
#include "support/work_in_flight.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace quillora::shell {

class App;

/// Long enough for a refresh that the service has answered, and the save of its tokens, even
/// behind a slow keyring; short enough for a logout, which ends the program soon after anyway.
inline constexpr std::chrono::seconds kLongestEndingWait{5};

/// Adds commands, page scripts or state to the application.
using Plugin = std::function<Result<>(App&)>;

/// What the program brings to the shell.
struct Program {
    /// Added in order, before there is a window.
    std::vector<Plugin> plugins;
    /// Called once the declared windows exist. Its failure is fatal.
    std::function<Result<>()> setup;
    /// Gets every call that is not one of the shell's own commands.
    CommandHandler command_handler;
};

/// The application shell: windows with their pages, the bridge to them, trays and the event loop.
class App {
public:
    App(ApplicationConfig config, const platform::Desktop& desktop, AppLogStore& log,
        Program program);

    ~App() { workers_.wait(); }

    /// Runs the application to its end and gives the exit status, or says why it could not start.
    Result<int> run();

    /// Main thread only. The windows and trays go at once. The event loop ends when the current
    /// turn is over, or, while work that must not be cut off runs, once it is done or
    /// `kLongestEndingWait` has passed. While the end waits, the latest of them says whether the
    /// program starts again; the status stays that of the first.
    void exit(int status);
    void restart();
    /// From the first `exit` or `restart` on.
    bool ending() const { return ending_; }

    const ApplicationConfig& config() const { return config_; }
    const platform::Desktop& desktop() const { return desktop_; }
    const std::optional<platform::Image>& default_window_icon() const { return icon_; }

    MainThread& main_thread() { return main_thread_; }
    ThreadGroup& workers() { return workers_; }
    /// What the end of the program waits for.
    WorkInFlight& lasting_work() { return lasting_work_; }
    ManagedState& state() { return state_; }
    /// The shell's own commands, each of which a page needs a permission for.
    CommandTable& shell_commands() { return shell_commands_; }
    Events& events() { return events_; }
    Windows& windows() { return windows_; }
    Trays& trays() { return trays_; }

private:
    Result<> start();
    Result<> stop();
    void end_after_lasting_work();

    const ApplicationConfig config_;
    const platform::Desktop desktop_;
    AppLogStore& log_;
    const Program program_;
    std::optional<platform::Image> icon_;
    std::optional<int> exit_status_;
    bool restart_requested_ = false;
    bool ending_ = false;

    MainThread main_thread_{desktop_.main_loop};
    Events events_;
    ManagedState state_;
    ThreadGroup workers_;
    WorkInFlight lasting_work_;
    CommandTable shell_commands_{state_, workers_};
    Bridge bridge_;
    Windows windows_{config_, desktop_.window_system, main_thread_, bridge_, events_};
    Trays trays_{desktop_.notification_area, main_thread_};
};

} // namespace quillora::shell
