#include "lib/commands.h"

#include "html_viewer/html_viewer.h"
#include "lib/external_url.h"
#include "permissions/microphone_consent.h"
#include "permissions/permission_status.h"
#include "permissions/privacy_settings.h"

namespace quillora {
namespace {

using shell::CommandTable;
using Text = std::string;
using OptionalText = std::optional<std::string>;
using OptionalBool = std::optional<bool>;
/// Read for the error that it gives while no capture state is managed.
using CaptureHandle = capture::CaptureState&;

void add_log_commands(CommandTable& table, AppLogStore& log) {
    table.add_sync("append_app_log", {"message"},
                   [&](const Text& message) { log.app_log("[ui] {}", message); });
    table.add_sync("clear_app_logs", {}, [&] { log.clear(); });
    table.add_sync("get_app_logs", {}, [&] { return log.lines(); });
}

void add_application_commands(CommandTable& table, shell::App& app, Quitting& quitting,
                              const std::function<void()>& hide_main_to_tray) {
    table.add_sync("restart_app", {"handle"}, [&](CaptureHandle) { quitting.restart_app(); });
    table.add_sync("exit_app", {"handle"}, [=](CaptureHandle) { hide_main_to_tray(); });
    table.add_sync("open_external_url", {"url"}, [&](const Text& url) {
        return open_external_url(app.desktop().url_opener, url);
    });
    table.add_async("open_html_viewer", {"html", "title"}, [&](Text html, OptionalText title) {
        return html_viewer::open_html_viewer(app, std::move(html), std::move(title));
    });
}

void add_recording_commands(CommandTable& table, capture::RecordingCommands& recording,
                            AppLogStore& log) {
    table.add_sync("initialize_capture", {"handle"},
                   [&](CaptureHandle) { return recording.initialize_capture(); });
    table.add_sync("get_recording_state", {"handle"},
                   [&](CaptureHandle) { return recording.get_recording_state(); });
    table.add_sync("start_recording", {"handle", "showFloatingBar"},
                   [&](CaptureHandle, OptionalBool bar) { return recording.start_recording(bar); });
    table.add_sync("pause_recording", {"handle"},
                   [&](CaptureHandle) { return recording.pause_recording(); });
    table.add_sync("resume_recording", {"handle"},
                   [&](CaptureHandle) { return recording.resume_recording(); });
    table.add_sync("stop_recording", {}, [&] {
        log.app_log("[capture] stop_recording invoked");
        return recording.end_recording();
    });
}

void add_permission_commands(CommandTable& table, platform::Privacy& privacy, AppLogStore& log) {
    table.add_sync("get_permission_status", {},
                   [&] { return permissions::read_permission_status(privacy); });
    // Neither of these two needs a grant here, so there is nothing to ask the system for.
    table.add_sync("request_screen_recording", {}, [&] {
        log.app_log("[permissions] screen_recording preflight=true requested=true");
        return permissions::read_permission_status(privacy);
    });
    table.add_sync("request_accessibility", {}, [&] {
        log.app_log("[permissions] accessibility before=true trusted=true");
        return permissions::read_permission_status(privacy);
    });
    table.add_async("request_microphone_access", {},
                    [&] { return permissions::request_microphone_access(privacy, log); });
    table.add_sync("open_privacy_settings", {"pane"}, [&](const Text& pane) {
        return permissions::open_privacy_settings(privacy, pane);
    });
}

/// A session that the service has renewed or ended is lost when the program ends before the tokens
/// reach the file, so the end waits for these.
void add_auth_commands(CommandTable& table, auth::Auth& auth, WorkInFlight& lasting,
                       AppLogStore& log) {
    table.add_sync("set_auth_config", {"apiBase"},
                   [&](Text base) { auth.api_base.set_api_base(std::move(base)); });
    table.add_sync("start_browser_login", {"dashboardUrl", "apiBase"},
                   [&](const Text& dashboard, const Text& base) {
                       return auth.browser.start_browser_login(dashboard, base);
                   });
    table.add_lasting("handle_auth_url", {"url"}, lasting, "sign-in code exchange",
                      [&](const Text& url) { return auth.exchange.handle_auth_url(url); });
    table.add_async("dev_set_access_token",
                    {"accessToken", "refreshToken", "userEmail", "deviceId"},
                    [](const Text&, const OptionalText&, const OptionalText&, const OptionalText&) {
                        return auth::dev_set_access_token();
                    });
    // A keyring may take seconds to answer, or never, and the sign-in screen asks every two.
    table.add_sync_or_async(
        "get_auth_state", [&] { return auth::cached_auth_state(auth.tokens, log); },
        [&] { return auth::get_auth_state(auth.tokens, log); });
    table.add_sync_or_async(
        "get_access_token", [&] { return auth::cached_access_token(auth.tokens); },
        [&] { return auth::get_access_token(auth.tokens); });
    table.add_lasting("refresh_access_token", {}, lasting, "token refresh",
                      [&] { return auth.refresh.refresh_access_token(); });
    table.add_lasting("sign_out", {"endBrowserSession"}, lasting, "sign-out",
                      [&](OptionalBool in_browser) { return auth.browser.sign_out(in_browser); });
}

void add_proxy_command(CommandTable& table, api_proxy::ApiProxy& proxy) {
    table.add_async(
        "api_proxy_fetch", {"method", "path", "query", "contentType", "bodyBase64"},
        [&](Text method, Text path, OptionalText query, OptionalText type, OptionalText body) {
            return proxy.api_proxy_fetch({std::move(method), std::move(path), std::move(query),
                                          std::move(type), std::move(body)});
        });
}

} // namespace

CommandTable make_command_table(const CommandBodies& bodies) {
    CommandTable table(bodies.app.state(), bodies.app.workers());
    add_log_commands(table, bodies.log);
    add_application_commands(table, bodies.app, bodies.quitting, bodies.hide_main_to_tray);
    add_recording_commands(table, bodies.recording, bodies.log);
    add_permission_commands(table, bodies.privacy, bodies.log);
    add_auth_commands(table, bodies.auth, bodies.app.lasting_work(), bodies.log);
    add_proxy_command(table, bodies.proxy);
    return table;
}

} // namespace quillora
