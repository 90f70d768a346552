#pragma once

#include "capture/click_signal.h"
#include "platform/input_hook.h"
#include "support/app_log.h"
#include "support/result.h"
#include "support/thread_group.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <stop_token>

namespace quillora::capture {

/// The threads that serve the input hook and send its presses to the click worker.
///
/// Each start makes a listener of a new generation. The older ones let go only when its hook is in
/// place, and fall silent with its first event, so no press is lost between two listeners, and one
/// that fails to start takes nothing away.
class InputListeners {
public:
    InputListeners(platform::InputHook& hook, ClickChannel& clicks, ThreadGroup& threads,
                   AppLogStore& log);

    /// Returns at once. Fails only when there is no thread to be had.
    Result<> start_input_listener();

    /// The threads use this object until they have ended.
    void stop_all();

private:
    using Generation = std::uint64_t;

    void run_input_listener(Generation generation, const std::stop_token& stop);
    void on_input_event(Generation generation, const platform::InputEvent& event);
    void handle_input_event(const platform::InputEvent& event);
    void stop_older_than(Generation generation);

    platform::InputHook& hook_;
    ClickChannel& clicks_;
    ThreadGroup& threads_;
    AppLogStore& log_;

    std::mutex listeners_mutex_;
    Generation newest_generation_ = 0;
    std::map<Generation, std::stop_source> listeners_;

    std::mutex input_mutex_;
    Generation current_generation_ = 0;
    platform::PointerMove last_pointer_position_;
};

} // namespace quillora::capture
