#include "capture/input_listeners.h"

#include "support/clock.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace quillora::capture {
namespace {

using platform::InputEvent;
using platform::MouseButton;

std::string name_of(MouseButton button) {
    switch (button) {
    case MouseButton::left: return "left";
    case MouseButton::right: return "right";
    case MouseButton::middle: return "middle";
    }
    return fmt::format("unknown({})", static_cast<int>(button));
}

} // namespace

InputListeners::InputListeners(platform::InputHook& hook, ClickChannel& clicks,
                               ThreadGroup& threads, AppLogStore& log, OnDeaf on_deaf,
                               std::chrono::milliseconds longest_install)
    : hook_(hook),
      clicks_(clicks),
      threads_(threads),
      log_(log),
      on_deaf_(std::move(on_deaf)),
      longest_install_(longest_install) {}

Result<> InputListeners::start_input_listener() {
    const std::scoped_lock lock(listeners_mutex_);
    const auto generation = ++newest_generation_;
    log_.app_log("[capture] input listener started generation={}", generation);

    std::stop_source stop;
    auto started = threads_.spawn(
        [this, generation, token = stop.get_token()] { run_input_listener(generation, token); });
    if (started) listeners_.emplace(generation, Listener{std::move(stop), Clock::now()});
    return started;
}

bool InputListeners::on_its_way(const Listener& listener, Clock::time_point now) const {
    return listener.installed || now - listener.started < longest_install_;
}

bool InputListeners::any_on_its_way() const {
    const auto now = Clock::now();
    return std::ranges::any_of(
        listeners_, [&](const auto& listener) { return on_its_way(listener.second, now); });
}

bool InputListeners::is_listening() const {
    const std::scoped_lock lock(listeners_mutex_);
    return any_on_its_way();
}

std::optional<platform::HookFailure> InputListeners::await_hook(std::chrono::milliseconds longest) {
    const auto installed = [this] {
        return std::ranges::any_of(listeners_,
                                   [](const auto& listener) { return listener.second.installed; });
    };
    std::unique_lock lock(listeners_mutex_);
    hook_changed_.wait_for(lock, longest, [&] { return installed() || !any_on_its_way(); });
    if (installed()) return std::nullopt;
    const auto now = Clock::now();
    // A display that has kept one listener waiting keeps the next one waiting too, most likely.
    const bool stalled = std::ranges::any_of(
        listeners_, [&](const auto& listener) { return !on_its_way(listener.second, now); });
    if (stalled) {
        return platform::HookFailure{
            .trouble = platform::HookTrouble::unavailable,
            .text = fmt::format("the display has not answered the input hook within {} ms",
                                longest_install_.count())};
    }
    if (listeners_.empty()) return last_failure_;
    return std::nullopt;
}

void InputListeners::stop_all() {
    stop_older_than(std::numeric_limits<Generation>::max());
}

void InputListeners::stop_older_than(Generation generation) {
    const std::scoped_lock lock(listeners_mutex_);
    while (!listeners_.empty() && listeners_.begin()->first < generation) {
        listeners_.begin()->second.stop.request_stop();
        listeners_.erase(listeners_.begin());
    }
}

void InputListeners::run_input_listener(Generation generation, const std::stop_token& stop) {
    const platform::InputHook::Callbacks callbacks{
        .on_installed = [&] { on_installed(generation); },
        .on_event = [&](const InputEvent& event) { on_input_event(generation, event); }};
    const auto listened = hook_.listen(callbacks, stop);
    if (!listened) {
        const auto error = debug_text(listened.error().text);
        std::fprintf(stderr, "Input listener error: %s\n", error.c_str());
        log_.app_log("[capture] input listener error: {}", error);
    }

    std::unique_lock lock(listeners_mutex_);
    const bool was_listening = listeners_.erase(generation) > 0;
    if (!listened) last_failure_ = listened.error();
    const bool deaf = !listened && was_listening && !any_on_its_way();
    lock.unlock();
    hook_changed_.notify_all();
    if (deaf && on_deaf_) on_deaf_(listened.error());
}

void InputListeners::on_installed(Generation generation) {
    stop_older_than(generation);
    {
        const std::scoped_lock lock(listeners_mutex_);
        if (const auto listener = listeners_.find(generation); listener != listeners_.end()) {
            listener->second.installed = true;
        }
    }
    hook_changed_.notify_all();
}

void InputListeners::on_input_event(Generation generation, const InputEvent& event) {
    const std::scoped_lock lock(input_mutex_);
    if (generation < current_generation_) return;
    current_generation_ = generation;
    handle_input_event(event);
}

void InputListeners::handle_input_event(const InputEvent& event) {
    if (const auto* move = std::get_if<platform::PointerMove>(&event)) {
        last_pointer_position_ = *move;
    } else if (const auto* press = std::get_if<platform::ButtonPress>(&event)) {
        clicks_.send({.button = name_of(press->button),
                      .x = last_pointer_position_.x,
                      .y = last_pointer_position_.y,
                      .event_ms = unix_millis(),
                      .pressed_at = std::chrono::steady_clock::now()});
    }
}

} // namespace quillora::capture
