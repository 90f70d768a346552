#pragma once

#include "shell/main_thread.h"
#include "support/json.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quillora::shell {

/// Events to the pages. An event goes only to the windows that listen for it, since handing a
/// screenshot to a web view costs about as much as taking it.
class Events {
public:
    using Deliver = std::function<void(const std::string& label, const std::string& message)>;

    Events(MainThread& main_thread, Deliver deliver)
        : main_thread_(main_thread), deliver_(std::move(deliver)) {}

    /// From any thread. An event that nobody listens for counts as delivered.
    void emit(std::string_view event, Json payload);
    void emit_to(std::string_view label, std::string_view event, Json payload);

    /// Main thread only. Listeners are counted, so each `listen` needs its own `unlisten`.
    void listen(const std::string& label, const std::string& event);
    void unlisten(const std::string& label, const std::string& event);
    void forget_listeners(const std::string& label);

private:
    void send(std::optional<std::string> target, std::string event, Json payload);

    MainThread& main_thread_;
    Deliver deliver_;
    std::map<std::string, std::multiset<std::string>> events_by_window_;
};

} // namespace quillora::shell
