#include "capture/recording_commands.h"

#include "support/identity.h"

namespace quillora::capture {
namespace {

/// A hook is usually in place long before a capture starts. Only one that was tried again now
/// is waited for, and its failure comes within a few round trips to the display, if at all: one
/// that takes longer is taken to come, and its failure later ends the capture. A display that has
/// kept an earlier listener waiting past its limit refuses the start, unless the one tried again
/// now is in place within the wait.
constexpr std::chrono::milliseconds kLongestHookWait{150};

std::string_view code_of(platform::HookTrouble trouble) {
    using Trouble = platform::HookTrouble;
    switch (trouble) {
    case Trouble::wayland_session: return "wayland-session";
    case Trouble::no_record_extension: return "no-record-extension";
    case Trouble::lost: return "lost";
    case Trouble::unavailable: break;
    }
    return "unavailable";
}

} // namespace

std::string describe_hook_failure(const platform::HookFailure& failure) {
    return fmt::format("clicks cannot be recorded ({}): {}", code_of(failure.trouble),
                       failure.text);
}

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
    if (const auto armed = state_.rearm_input_listener(); !armed) return fail(armed.error());
    // No floating bar may claim that a capture records while nothing can hear a click.
    if (const auto deaf = state_.await_input_hook(kLongestHookWait)) {
        auto refusal = describe_hook_failure(*deaf);
        log_.app_log("[capture] start_recording refused: {}", refusal);
        return fail(std::move(refusal));
    }
    auto state = state_.start();
    if (!state) return state;

    emit_recording_state(*state);
    // Without a tray on the screen the bar is the only way to stop the capture.
    if (show_floating_bar == false && !controls_.tray_is_shown()) {
        log_.app_log("[capture] no tray host shows the tray: the floating bar is shown anyway");
        show_floating_bar = true;
    }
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

void RecordingCommands::input_deaf(const platform::HookFailure& failure) {
    const auto reason = describe_hook_failure(failure);
    // The news waited for the main thread, where a start may have tried the hook again meanwhile.
    if (state_.is_listening()) {
        log_.app_log("[capture] an input listener failed, but a newer one listens: {}", reason);
        return;
    }
    log_.app_log("[capture] no input listener left: {}", reason);
    events_.emit_to(kMainLabel, kInputHookFailed, reason);
    const auto state = state_.read_recording_state();
    if (state && state->is_recording) end_recording();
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
