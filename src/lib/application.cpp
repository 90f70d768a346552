#include "lib/application.h"

#include "lib/commands.h"
#include "lib/launch_arguments.h"
#include "permissions/microphone_consent.h"
#include "shell/plugins/deep_link.h"
#include "shell/plugins/opener.h"
#include "shell/plugins/process.h"
#include "shell/plugins/single_instance.h"
#include "shell/plugins/updater.h"
#include "support/identity.h"

#include <functional>

namespace quillora {

Application::Application(shell::ApplicationConfig config, const auth::Origins& origins,
                         const platform::Platform& platform, AppLogStore& log)
    : platform_(platform),
      log_(log),
      app_(std::move(config), platform.desktop, log, program()),
      capture_(platform.input_hook, platform.screen, capture_host_, capture_host_, capture_threads_,
               log),
      auth_(origins, {platform.environment, platform.files, platform.data_protection,
                      platform.credentials, platform.http, platform.desktop.url_opener, auth_host_,
                      token_writers_, exchanges_, log}),
      commands_(make_command_table({app_, log, quitting_, [this] { hide_main_to_tray(); },
                                    recording_, platform.privacy, auth_, proxy_})) {
    capture_.on_deaf([this](const platform::HookFailure& failure) {
        app_.main_thread().post([this, failure] { recording_.input_deaf(failure); });
    });
}

shell::Program Application::program() {
    return {
        .plugins{
            shell::single_instance_plugin(std::bind_front(&Application::on_second_instance, this)),
            shell::deep_link_plugin(),
            shell::opener_plugin(),
            shell::process_plugin(),
        },
        .setup = std::bind_front(&Application::setup_app, this),
        .command_handler = std::bind_front(&Application::dispatch_command, this),
    };
}

TrayActions Application::tray_actions() {
    return {
        .present_main_window = [this] { main_window_.present_main_window(); },
        .end_recording = [this] { return recording_.end_recording().map([](auto) {}); },
        .quit_app = [this] { quitting_.quit_app(); },
        .withdraw_clicks =
            [this](const capture::ClickWithdrawal& clicks) { capture_.withdraw_clicks(clicks); },
    };
}

Result<> Application::setup_app() {
    auto updater_added = shell::updater_plugin(platform_.http, platform_.update_installer)(app_);
    if (!updater_added) return updater_added;

    app_.state().manage(capture_);
    app_.windows().set_microphone_rule(std::bind_front(&Application::may_use_microphone, this));
    register_window_handlers();
    app_.desktop().notification_area.watch_host(
        std::bind_front(&Application::on_tray_host_change, this));
    trays_.ensure_app_tray();
    app_.desktop().main_loop.on_end_request([this](std::string_view how) {
        log_.app_log("[lifecycle] {}: ending as Quit does", how);
        quitting_.quit_app();
    });
    log_.app_log_str("Quillora Desktop started");

    auth_.deep_links.setup_deep_links(auth_host_);
    handle_deep_link_arguments(platform_.desktop.process.launch());
    return {};
}

void Application::on_second_instance(const platform::Launch& launch) {
    log_.app_log("[auth] single-instance argv={}", describe_arguments(launch.arguments));
    handle_deep_link_arguments(launch);
    // A window now would vanish with this process a moment later, and the launch with it.
    if (app_.ending()) {
        log_.app_log_str("[lifecycle] launched while ending: starting again once ended");
        app_.restart();
        return;
    }
    const bool missing = main_window_.find() == nullptr;
    main_window_.ensure_main_window();
    if (missing) {
        app_.windows().on_event(kMainLabel,
                                std::bind_front(&Application::on_new_main_window_event, this));
    }
}

void Application::handle_deep_link_arguments(const platform::Launch& launch) {
    for (const auto& argument : launch.arguments) {
        if (const auto link = is_deep_link_argument(argument)) {
            auth_.deep_links.handle_auth_callback(*link);
        }
    }
}

void Application::register_window_handlers() {
    if (auto* window = main_window_.find()) apply_window_chrome(*window);
    app_.windows().on_event(kMainLabel, std::bind_front(&Application::on_main_window_event, this));
    app_.windows().on_event(kFloatingBarLabel,
                            std::bind_front(&Application::on_floating_bar_window_event, this));
}

void Application::on_main_window_event(shell::WindowEvent& event) {
    if (event.kind != shell::WindowEvent::Kind::close_requested) return;
    if (quitting_.quit_requested()) return;
    event.prevent_close = true;
    hide_main_to_tray();
}

/// Closing a main window made anew closes it, as the tray leads back. Where no tray host is known
/// to show the tray, nothing would: it is closed as the first one is.
void Application::on_new_main_window_event(shell::WindowEvent& event) {
    if (trays_.tray_host() != true) on_main_window_event(event);
}

void Application::on_floating_bar_window_event(const shell::WindowEvent& event) {
    if (event.kind == shell::WindowEvent::Kind::close_requested) quitting_.quit_app();
}

void Application::hide_main_to_tray() {
    trays_.ensure_app_tray();
    const auto host = trays_.tray_host();
    // Where nothing shows the tray, and no capture runs, whose bar would be the way back, there
    // is nothing left to go back to, and no other way to end the program.
    if (host == false && !capture_.is_recording()) {
        log_.app_log_str("[lifecycle] main closed with no tray host: quitting");
        quitting_.quit_app();
        return;
    }
    // A window hidden where nothing shows the tray could only come back by a second launch. Until
    // the desktop has said, which takes a moment at start, it stays within reach too.
    if (host != true) {
        if (auto* window = main_window_.find()) window->minimize();
        log_.app_log_str(host ? "[lifecycle] main minimised: no tray host"
                              : "[lifecycle] main minimised: no word from a tray host yet");
        return;
    }
    if (auto* window = main_window_.find()) window->hide();
    log_.app_log("[lifecycle] main hidden to tray");
}

/// A panel can come and go at any time. Once it has gone, what it held must be within reach.
void Application::on_tray_host_change(bool shown) {
    trays_.on_host_change(shown);
    if (shown) return;
    if (auto* window = main_window_.find();
        window && !window->is_visible() && !main_window_.is_concealed()) {
        (void)window->show();
        window->minimize();
        log_.app_log("[lifecycle] main minimised: the tray host has gone");
    }
    const auto state = capture_.read_recording_state();
    const auto* bar = app_.windows().find(kFloatingBarLabel);
    if (state && state->is_recording && bar && !bar->is_visible()) {
        const auto shown_bar = floating_bar_.show_floating_bar();
        log_.app_log("[capture] floating bar shown, as no tray host shows the tray: {}",
                     shown_bar ? "ok" : shown_bar.error());
    }
}

bool Application::may_use_microphone(std::string_view label) const {
    return label == kMainLabel &&
           permissions::read_microphone_consent(platform_.privacy) != "denied";
}

} // namespace quillora
