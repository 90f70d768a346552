#pragma once

#include "capture/app_windows.h"
#include "capture/click_signal.h"
#include "capture/event_emitter.h"
#include "platform/screen.h"
#include "support/app_log.h"

#include <atomic>
#include <functional>

namespace quillora::capture {

struct ClickWorkerContext {
    ClickChannel& clicks;
    const std::atomic<bool>& is_recording;
    const std::atomic<bool>& is_paused;
    std::function<void()> count_click;
    std::function<void()> uncount_click;
    platform::Screen& screen;
    AppWindows& windows;
    EventEmitter& events;
    AppLogStore& log;
};

/// Turns the clicks that belong to a capture into capture events, one at a time and in the order
/// of their arrival. Returns when the channel is closed.
void run_click_worker(const ClickWorkerContext& context);

} // namespace quillora::capture
