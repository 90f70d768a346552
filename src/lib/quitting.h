#pragma once

#include "shell/app.h"
#include "support/app_log.h"

#include <atomic>

namespace quillora {

/// The two ways in which the program ends. Both end it as the shell does, after the work that must
/// not be cut off (`shell::App::exit`). Main thread only.
class Quitting {
public:
    Quitting(shell::App& app, AppLogStore& log) : app_(app), log_(log) {}

    void quit_app();
    void restart_app();

    /// Once true, closing the main window no longer hides it.
    bool quit_requested() const { return quit_requested_; }

private:
    void clear_recording_flags();

    shell::App& app_;
    AppLogStore& log_;
    std::atomic<bool> quit_requested_ = false;
};

} // namespace quillora
