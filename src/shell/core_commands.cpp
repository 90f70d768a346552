#include "shell/core_commands.h"

#include "embedded/drag_region_js.h"
#include "shell/app.h"

namespace quillora::shell {
namespace {

using Text = const std::string&;

void add_event_commands(CommandTable& commands, Events& events) {
    commands.add_sync(
        "event/listen", {"window", "event"},
        [&](const CallingWindow& caller, Text event) { events.listen(caller.label, event); });
    commands.add_sync(
        "event/unlisten", {"window", "event"},
        [&](const CallingWindow& caller, Text event) { events.unlisten(caller.label, event); });
    commands.add_sync("event/emit", {"event", "payload"},
                      [&](Text event, std::optional<Json> payload) {
                          events.emit(event, std::move(payload).value_or(Json()));
                      });
    commands.add_sync("event/emit_to", {"label", "event", "payload"},
                      [&](Text label, Text event, std::optional<Json> payload) {
                          events.emit_to(label, event, std::move(payload).value_or(Json()));
                      });
}

void add_window_commands(CommandTable& commands, Windows& windows) {
    // The caller's window exists: a synchronous command runs inside that window's own callback.
    const auto add = [&](std::string name, auto operation) {
        commands.add_sync(std::move(name), {"window"},
                          [&windows, operation](const CallingWindow& caller) {
                              return std::invoke(operation, *windows.find(caller.label));
                          });
    };
    add("window/show", &platform::Window::show);
    add("window/hide", &platform::Window::hide);
    add("window/set_focus", &platform::Window::focus);
    add("window/is_visible", &platform::Window::is_visible);
    add("window/start_dragging", &platform::Window::start_dragging);
    windows.add_page_script(text_of(embedded::kDragRegionJs));
}

} // namespace

void add_core_commands(App& app) {
    auto& commands = app.shell_commands();
    commands.add_sync("app/version", {}, [&app] { return app.config().version; });
    add_event_commands(commands, app.events());
    add_window_commands(commands, app.windows());
}

} // namespace quillora::shell
