#include "shell/app.h"

#include "shell/core_commands.h"

#include <fmt/ranges.h>

namespace quillora::shell {

App::App(ApplicationConfig config, const platform::Desktop& desktop, AppLogStore& log,
         Program program)
    : config_(std::move(config)),
      desktop_(desktop),
      log_(log),
      program_(std::move(program)),
      events_(main_thread_,
              [this](const std::string& label, const std::string& message) {
                  if (auto* window = windows_.find(label)) window->post_message(message);
              }),
      bridge_(config_.authority, desktop_.window_system.page_origin(), main_thread_,
              shell_commands_, program_.command_handler) {
    add_core_commands(*this);
}

Result<int> App::run() {
    for (const auto& plugin : program_.plugins) {
        if (const auto added = plugin(*this); !added) return fail(added.error());
        if (exit_status_) return *exit_status_;
    }
    if (const auto started = start(); !started) return fail(started.error());
    if (!exit_status_) desktop_.main_loop.run();
    return stop().map([this] { return exit_status_.value_or(0); });
}

void App::exit(int status) {
    if (ending_) {
        // An end asked for while a restart waits, as at a logout, is not to start the program
        // again.
        restart_requested_ = false;
        return;
    }
    ending_ = true;
    exit_status_ = status;
    const auto waiting = lasting_work_.running();
    if (waiting.empty()) {
        desktop_.main_loop.quit();
        return;
    }
    log_.app_log("[lifecycle] ending once this is done, or in {} s: {}", kLongestEndingWait.count(),
                 fmt::join(waiting, ", "));
    // Not in this turn: the request to end may come from within a window's own close.
    main_thread_.post([this] {
        trays_.remove_all();
        windows_.close_all();
    });
    end_after_lasting_work();
}

void App::restart() {
    restart_requested_ = true;
    if (!ending_) exit(0);
}

/// Waits on a thread of its own, since the work may itself need the main thread to finish.
void App::end_after_lasting_work() {
    const auto deadline = std::chrono::steady_clock::now() + kLongestEndingWait;
    const auto waiter = workers_.spawn([this, deadline] {
        const auto left = lasting_work_.wait_until(deadline);
        if (left.empty()) {
            log_.app_log_str("[lifecycle] all that the end waited for is done");
        } else {
            log_.app_log("[lifecycle] ending while still waiting for: {}", fmt::join(left, ", "));
        }
        main_thread_.post([this] { desktop_.main_loop.quit(); });
    });
    if (!waiter) {
        log_.app_log("[lifecycle] ending without waiting: {}", waiter.error());
        desktop_.main_loop.quit();
    }
}

Result<> App::start() {
    if (auto icon = desktop_.image_decoder.decode_png(config_.default_window_icon)) {
        icon_ = std::move(*icon);
    } else {
        log_.app_log("[lifecycle] application icon not loaded: {}", icon.error());
    }
    auto connected = desktop_.window_system.start(
        {config_.identifier, config_.product_name, config_.package_name, icon_});
    if (!connected) return connected;

    for (const auto& declaration : config_.windows) {
        if (const auto window = windows_.create(declaration); !window) return fail(window.error());
    }
    return program_.setup();
}

Result<> App::stop() {
    trays_.remove_all();
    windows_.close_all();
    // Otherwise the next instance would hand its launch to this one, and end.
    desktop_.instance_lock.release();
    return restart_requested_ ? desktop_.process.launch_again() : Result<>();
}

} // namespace quillora::shell
