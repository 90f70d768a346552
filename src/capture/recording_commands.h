#pragma once

#include "capture/capture_controls.h"
#include "capture/capture_state.h"
#include "capture/event_emitter.h"
#include "capture/recording_state.h"
#include "support/app_log.h"
#include "support/result.h"

#include <optional>

namespace quillora::capture {

/// Carries why no click can be recorded to the main page, as the failure's text.
inline constexpr std::string_view kInputHookFailed = "input-hook-failed";

/// A text whose start the pages read, to explain the trouble in the user's language:
/// "clicks cannot be recorded (wayland-session): ...".
std::string describe_hook_failure(const platform::HookFailure& failure);

/// What the pages and the tray do to a capture: each command changes the state, tells the pages
/// and arranges the windows. Main thread only.
class RecordingCommands {
public:
    RecordingCommands(CaptureState& state, CaptureControls& controls, EventEmitter& events,
                      AppLogStore& log);

    Result<> initialize_capture();
    Result<RecordingState> get_recording_state();

    /// Only an explicit false does without the floating bar.
    Result<RecordingState> start_recording(std::optional<bool> show_floating_bar);
    Result<RecordingState> pause_recording();
    Result<RecordingState> resume_recording();
    Result<RecordingState> end_recording();

    /// When the last input listener has failed: a capture that can hear no click ends, and the
    /// main page is told why.
    void input_deaf(const platform::HookFailure& failure);

private:
    void emit_recording_state(const RecordingState& state);
    void arrange_floating_bar(bool wanted);

    CaptureState& state_;
    CaptureControls& controls_;
    EventEmitter& events_;
    AppLogStore& log_;
};

} // namespace quillora::capture
