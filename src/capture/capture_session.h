#pragma once

#include "capture/click_signal.h"
#include "capture/input_listeners.h"

#include <atomic>
#include <cstdint>

namespace quillora::capture {

/// Guarded by the lock of `CaptureState`. The click worker reads the two flags without it.
struct CaptureSession {
    CaptureSession(platform::InputHook& hook, ThreadGroup& threads, AppLogStore& log,
                   InputListeners::OnDeaf on_deaf)
        : listeners(hook, clicks, threads, log, std::move(on_deaf)) {}

    void clear_flags() {
        is_recording = false;
        is_paused = false;
    }

    Result<> start_listener() { return listeners.start_input_listener(); }

    /// A hook that failed is tried again, because the display may be back.
    Result<> arm_listener() { return listeners.is_listening() ? Result<>() : start_listener(); }

    std::atomic<bool> is_recording = false;
    std::atomic<bool> is_paused = false;
    std::uint64_t event_count = 0;
    ClickChannel clicks;
    InputListeners listeners;
};

} // namespace quillora::capture
