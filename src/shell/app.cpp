#include "shell/app.h"

#include "shell/core_commands.h"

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
    exit_status_ = status;
    desktop_.main_loop.quit();
}

void App::restart() {
    restart_requested_ = true;
    exit(0);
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
