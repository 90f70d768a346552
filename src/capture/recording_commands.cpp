#include "capture/recording_commands.h"

#include "support/identity.h"

namespace quillora::capture {

RecordingCommands::RecordingCommands(CaptureState& state, CaptureControls& controls,
                                     EventEmitter& events, AppLogStore& log)
    : state_(state), controls_(controls), events_(events), log_(log) {}

Result<> RecordingCommands::initialize_capture() {
    log_.app_log("[capture] initialize_capture");
    if (auto ensured = state_.ensure_capture_session(); !ensured) {
        log_.app_log("[capture] initialize_capture failed: {}", ensured.error());
        return ensured;
    }
    if (const auto armed = state_.rearm_input_listener(); !armed) {
        log_.app_log("[capture] initialize_capture: listener not ready yet: {}", armed.error());
    }
    log_.app_log("[capture] initialize_capture ok");
    return {};
}

Result<RecordingState> RecordingCommands::get_recording_state() {
    return state_.read_recording_state();
}

Result<RecordingState> RecordingCommands::start_recording(std::optional<bool> show_floating_bar) {
    log_.app_log("[capture] start_recording invoked show_floating_bar={}",
                 show_floating_bar ? fmt::format("Some({})", *show_floating_bar) : "None");
    auto state = state_.rearm_input_listener().and_then([this] { return state_.start(); });
    if (!state) return state;

    emit_recording_state(*state);
    arrange_floating_bar(show_floating_bar.value_or(true));
    controls_.update_capture_tray(show_floating_bar);
    controls_.conceal_main_window();
    log_.app_log("[capture] recording started is_recording={} is_paused={}", state->is_recording,
                 state->is_paused);
    return state;
}

Result<RecordingState> RecordingCommands::pause_recording() {
    auto state = state_.pause();
    if (state) emit_recording_state(*state);
    return state;
}

Result<RecordingState> RecordingCommands::resume_recording() {
    auto state = state_.resume();
    if (!state) return state;

    emit_recording_state(*state);
    log_.app_log("[capture] resume_recording is_recording={} is_paused={}", state->is_recording,
                 state->is_paused);
    return state;
}

Result<RecordingState> RecordingCommands::end_recording() {
    log_.app_log("[capture] end_recording");
    auto state = state_.stop();
    if (!state) return state;

    emit_recording_state(*state);
    controls_.present_main_window();
    if (controls_.remove_capture_tray()) log_.app_log("[capture] tray removed");
    controls_.update_capture_tray(true);
    controls_.hide_floating_bar();
    return state;
}

void RecordingCommands::emit_recording_state(const RecordingState& state) {
    events_.emit(kRecordingStateChanged, state);
    events_.emit_to(kFloatingBarLabel, kRecordingStateChanged, state);
    events_.emit_to(kMainLabel, kRecordingStateChanged, state);
}

void RecordingCommands::arrange_floating_bar(bool wanted) {
    if (!wanted) {
        controls_.hide_floating_bar();
        log_.app_log("[capture] floating bar skipped (show_floating_bar=false)");
    } else if (const auto shown = controls_.show_floating_bar()) {
        log_.app_log("[capture] floating bar shown");
    } else {
        log_.app_log("[capture] floating bar show failed: {}", shown.error());
    }
}

} // namespace quillora::capture
