#pragma once

#include "api_proxy/api_proxy.h"
#include "auth/auth.h"
#include "capture/recording_commands.h"
#include "lib/quitting.h"
#include "platform/privacy.h"
#include "shell/app.h"

#include <functional>

namespace quillora {

/// Where the commands' bodies live.
struct CommandBodies {
    shell::App& app;
    AppLogStore& log;
    Quitting& quitting;
    std::function<void()> hide_main_to_tray;
    capture::RecordingCommands& recording;
    platform::Privacy& privacy;
    auth::Auth& auth;
    api_proxy::ApiProxy& proxy;
};

/// The program's own commands.
shell::CommandTable make_command_table(const CommandBodies& bodies);

} // namespace quillora
