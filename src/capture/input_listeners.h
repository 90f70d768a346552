#pragma once

#include "capture/click_signal.h"
#include "platform/input_hook.h"
#include "support/app_log.h"
#include "support/result.h"
#include "support/thread_group.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>

namespace quillora::capture {

/// A hook is in place within a few round trips to the display. A listener whose display has not
/// answered for this long hears nothing, though its thread may wait on for ever.
inline constexpr std::chrono::milliseconds kLongestHookInstall{3'000};

/// The threads that serve the input hook and send its presses to the click worker.
///
/// Each start makes a listener of a new generation. The older ones let go only when its hook is in
/// place, and fall silent with its first event, so no press is lost between two listeners, and one
/// that fails to start takes nothing away.
class InputListeners {
public:
    /// Told on a listener's thread, with no lock held, when the last listener has failed: from
    /// then on no press is heard until another starts.
    using OnDeaf = std::function<void(const platform::HookFailure&)>;

    InputListeners(platform::InputHook& hook, ClickChannel& clicks, ThreadGroup& threads,
                   AppLogStore& log, OnDeaf on_deaf = {},
                   std::chrono::milliseconds longest_install = kLongestHookInstall);

    /// Returns at once. Fails only when there is no thread to be had.
    Result<> start_input_listener();

    /// A listener's hook is in place, or on its way: the listener has not failed, been stopped, or
    /// waited for its display longer than the limit.
    bool is_listening() const;

    /// Waits at most so long for a listener's hook to be in place, or for none to be on its way.
    /// Answers nothing while a hook is in place, or while one is on its way and none has waited
    /// beyond the limit: then the display does not answer, and that is the failure. Otherwise the
    /// failure of the last listener.
    std::optional<platform::HookFailure> await_hook(std::chrono::milliseconds longest);

    /// The threads use this object until they have ended.
    void stop_all();

private:
    using Generation = std::uint64_t;
    using Clock = std::chrono::steady_clock;

    struct Listener {
        std::stop_source stop;
        Clock::time_point started;
        bool installed = false;
    };

    void run_input_listener(Generation generation, const std::stop_token& stop);
    void on_installed(Generation generation);
    void on_input_event(Generation generation, const platform::InputEvent& event);
    void handle_input_event(const platform::InputEvent& event);
    void stop_older_than(Generation generation);
    /// Under `listeners_mutex_`.
    bool on_its_way(const Listener& listener, Clock::time_point now) const;
    bool any_on_its_way() const;

    platform::InputHook& hook_;
    ClickChannel& clicks_;
    ThreadGroup& threads_;
    AppLogStore& log_;

    OnDeaf on_deaf_;
    std::chrono::milliseconds longest_install_;

    mutable std::mutex listeners_mutex_;
    std::condition_variable hook_changed_;
    Generation newest_generation_ = 0;
    std::map<Generation, Listener> listeners_;
    platform::HookFailure last_failure_;

    std::mutex input_mutex_;
    Generation current_generation_ = 0;
    platform::PointerMove last_pointer_position_;
};

} // namespace quillora::capture
