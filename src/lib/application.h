#pragma once

#include "api_proxy/api_proxy.h"
#include "auth/auth.h"
#include "capture/capture_state.h"
#include "capture/recording_commands.h"
#include "lib/app_trays.h"
#include "lib/auth_host.h"
#include "lib/capture_host.h"
#include "lib/floating_bar.h"
#include "lib/main_window.h"
#include "lib/quitting.h"
#include "platform/platform.h"
#include "shell/app.h"
#include "support/work_in_flight.h"

namespace quillora {

/// Owns every part of the program once, and joins them to the shell and to one another.
class Application {
public:
    Application(shell::ApplicationConfig config, const auth::Origins& origins,
                const platform::Platform& platform, AppLogStore& log);
    ~Application() {
        app_.workers().wait();
        exchanges_.wait();
        token_writers_.wait();
    }

    /// The exit status, or why the application could not start.
    Result<int> run() { return app_.run(); }

private:
    shell::Program program();
    TrayActions tray_actions();

    Result<> setup_app();
    void on_second_instance(const platform::Launch& launch);
    bool dispatch_command(shell::CommandCall& call) { return commands_.dispatch(call); }
    void handle_deep_link_arguments(const platform::Launch& launch);

    void register_window_handlers();
    void on_main_window_event(shell::WindowEvent& event);
    void on_new_main_window_event(shell::WindowEvent& event);
    void on_floating_bar_window_event(const shell::WindowEvent& event);
    void hide_main_to_tray();
    void on_tray_host_change(bool shown);
    bool may_use_microphone(std::string_view label) const;

    const platform::Platform platform_;
    AppLogStore& log_;
    shell::App app_;

    MainWindow main_window_{app_.windows(), log_};
    FloatingBar floating_bar_{app_, log_};
    AppTrays trays_{app_, tray_actions(), log_};
    Quitting quitting_{app_, log_};

    CaptureHost capture_host_{app_, main_window_, floating_bar_, trays_};
    ThreadGroup capture_threads_;
    capture::CaptureState capture_;
    capture::RecordingCommands recording_{capture_, capture_host_, capture_host_, log_};

    AuthHost auth_host_{app_, main_window_};
    TrackedThreads token_writers_{app_.lasting_work(), "token file write"};
    TrackedThreads exchanges_{app_.lasting_work(), "sign-in code exchange"};
    auth::Auth auth_;
    api_proxy::ApiProxy proxy_{auth_.api_base, auth_.tokens, platform_.http, log_};

    shell::CommandTable commands_;
};

} // namespace quillora
