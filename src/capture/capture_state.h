#pragma once

#include "capture/app_windows.h"
#include "capture/event_emitter.h"
#include "capture/recording_state.h"
#include "platform/input_hook.h"
#include "platform/screen.h"
#include "support/app_log.h"
#include "support/result.h"
#include "support/thread_group.h"

#include <memory>
#include <mutex>

namespace quillora::capture {

struct CaptureSession;

/// The process's one capture session, made on first use together with its click worker and its
/// first input listener. Any thread may call; nothing is emitted and no window is asked under the
/// lock.
class CaptureState {
public:
    /// Starts nothing and calls none of these. The screen is used by the click worker alone.
    CaptureState(platform::InputHook& hook, platform::Screen& screen, AppWindows& windows,
                 EventEmitter& events, ThreadGroup& threads, AppLogStore& log);
    /// Ends the session's threads and waits for the whole thread group.
    ~CaptureState();

    Result<> ensure_capture_session();

    /// Starts an input listener unless one has been started.
    Result<> rearm_input_listener();

    Result<RecordingState> read_recording_state();

    /// Each of these answers the state right after its change.
    Result<RecordingState> start();
    Result<RecordingState> pause();
    Result<RecordingState> resume();
    Result<RecordingState> stop();

    /// For quitting and restarting: creates no session, and logs and emits nothing.
    void clear_recording_flags();

private:
    Result<> create_session();
    void count_click();

    template <typename Change>
    Result<RecordingState> change_session(Change change);

    platform::InputHook& hook_;
    platform::Screen& screen_;
    AppWindows& windows_;
    EventEmitter& events_;
    ThreadGroup& threads_;
    AppLogStore& log_;

    std::mutex mutex_;
    std::unique_ptr<CaptureSession> session_; ///< Never replaced once it exists.
};

} // namespace quillora::capture
