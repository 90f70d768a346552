#pragma once

#include "capture/click_signal.h"
#include "capture/input_listeners.h"

#include <atomic>
#include <cstdint>

namespace quillora::capture {

/// Guarded by the lock of `CaptureState`. The click worker reads the two flags without it.
struct CaptureSession {
    CaptureSession(platform::InputHook& hook, ThreadGroup& threads, AppLogStore& log)
        : listeners(hook, clicks, threads, log) {}

    void clear_flags() {
        is_recording = false;
        is_paused = false;
    }

    Result<> start_listener() {
        return listeners.start_input_listener().map([this] { input_listener_armed = true; });
    }

    Result<> arm_listener() { return input_listener_armed ? Result<>() : start_listener(); }

    std::atomic<bool> is_recording = false;
    std::atomic<bool> is_paused = false;
    std::uint64_t event_count = 0;
    ClickChannel clicks;
    InputListeners listeners;
    /// A listener's thread was started. It stays set when that listener's hook fails.
    bool input_listener_armed = false;
};

} // namespace quillora::capture
