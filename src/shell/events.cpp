#include "shell/events.h"

namespace quillora::shell {

void Events::emit(std::string_view event, Json payload) {
    send(std::nullopt, std::string(event), std::move(payload));
}

void Events::emit_to(std::string_view label, std::string_view event, Json payload) {
    send(std::string(label), std::string(event), std::move(payload));
}

void Events::send(std::optional<std::string> target, std::string event, Json payload) {
    // The payload is added last: an object that grows copies the members that it already has.
    Json envelope{{"event", event}};
    envelope["payload"] = std::move(payload);

    main_thread_.run([this, target = std::move(target), event = std::move(event),
                      message = to_json_text(envelope)] {
        for (const auto& [label, events] : events_by_window_) {
            if (target.value_or(label) == label && events.contains(event)) deliver_(label, message);
        }
    });
}

void Events::listen(const std::string& label, const std::string& event) {
    events_by_window_[label].insert(event);
}

void Events::unlisten(const std::string& label, const std::string& event) {
    events_by_window_[label].extract(event);
}

void Events::forget_listeners(const std::string& label) {
    events_by_window_.erase(label);
}

} // namespace quillora::shell
