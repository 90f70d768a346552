#pragma once

#include "capture/app_windows.h"
#include "capture/event_emitter.h"
#include "capture/input_listeners.h"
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

    /// Starts an input listener unless one is listening or on its way.
    Result<> rearm_input_listener();

    /// An input listener is listening or on its way.
    bool is_listening();

    /// The failure of the last input listener, once none is left: see `InputListeners::await_hook`.
    std::optional<platform::HookFailure> await_input_hook(std::chrono::milliseconds longest);

    /// Told on a listener's thread when no press can be heard any more. Set before the first use.
    void on_deaf(InputListeners::OnDeaf tell) { on_deaf_ = std::move(tell); }

    Result<RecordingState> read_recording_state();
    /// Whether a capture runs, paused or not. Creates no session.
    bool is_recording();

    /// Each of these answers the state right after its change.
    Result<RecordingState> start();
    Result<RecordingState> pause();
    Result<RecordingState> resume();
    Result<RecordingState> stop();

    /// The pages are told to drop these clicks, once the click worker has handled them. With one,
    /// the newest press is meant, and a click before it is kept when that press was dropped.
    void withdraw_clicks(const ClickWithdrawal& withdrawal);

    /// For quitting and restarting: creates no session, and logs and emits nothing.
    void clear_recording_flags();

private:
    Result<> create_session();
    void count_click();
    void uncount_click();

    template <typename Change>
    Result<RecordingState> change_session(Change change);

    platform::InputHook& hook_;
    platform::Screen& screen_;
    AppWindows& windows_;
    EventEmitter& events_;
    ThreadGroup& threads_;
    AppLogStore& log_;
    InputListeners::OnDeaf on_deaf_;

    std::mutex mutex_;
    std::unique_ptr<CaptureSession> session_; ///< Never replaced once it exists.
};

} // namespace quillora::capture
