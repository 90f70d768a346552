#include "capture/capture_state.h"

#include "capture/capture_session.h"
#include "capture/click_worker.h"

namespace quillora::capture {

CaptureState::CaptureState(platform::InputHook& hook, platform::Screen& screen, AppWindows& windows,
                           EventEmitter& events, ThreadGroup& threads, AppLogStore& log)
    : hook_(hook),
      screen_(screen),
      windows_(windows),
      events_(events),
      threads_(threads),
      log_(log) {}

CaptureState::~CaptureState() {
    if (!session_) return;
    session_->clear_flags();
    session_->listeners.stop_all();
    session_->clicks.close();
    threads_.wait();
}

Result<> CaptureState::ensure_capture_session() {
    const std::scoped_lock lock(mutex_);
    return session_ ? Result<>() : create_session();
}

Result<> CaptureState::create_session() {
    auto session = std::make_unique<CaptureSession>(hook_, threads_, log_,
                                                    [this](const platform::HookFailure& failure) {
                                                        if (on_deaf_) on_deaf_(failure);
                                                    });
    const ClickWorkerContext worker{.clicks = session->clicks,
                                    .is_recording = session->is_recording,
                                    .is_paused = session->is_paused,
                                    .count_click = [this] { count_click(); },
                                    .uncount_click = [this] { uncount_click(); },
                                    .screen = screen_,
                                    .windows = windows_,
                                    .events = events_,
                                    .log = log_};
    if (auto started = threads_.spawn([worker] { run_click_worker(worker); }); !started) {
        return started;
    }
    if (const auto armed = session->arm_listener(); !armed) {
        log_.app_log("[capture] input listener deferred: {}", armed.error());
    }
    session_ = std::move(session);
    return {};
}

Result<> CaptureState::rearm_input_listener() {
    if (auto ensured = ensure_capture_session(); !ensured) return ensured;
    const std::scoped_lock lock(mutex_);
    return session_->arm_listener();
}

bool CaptureState::is_listening() {
    const std::scoped_lock lock(mutex_);
    return session_ && session_->listeners.is_listening();
}

std::optional<platform::HookFailure>
CaptureState::await_input_hook(std::chrono::milliseconds longest) {
    InputListeners* listeners = nullptr;
    {
        const std::scoped_lock lock(mutex_);
        if (!session_) return std::nullopt;
        listeners = &session_->listeners;
    }
    // The session is never replaced, and the wait must not keep the click worker from counting.
    return listeners->await_hook(longest);
}

template <typename Change>
Result<RecordingState> CaptureState::change_session(Change change) {
    if (const auto ensured = ensure_capture_session(); !ensured) return fail(ensured.error());
    const std::scoped_lock lock(mutex_);
    change(*session_);
    return RecordingState{session_->is_recording, session_->is_paused, session_->event_count};
}

Result<RecordingState> CaptureState::read_recording_state() {
    return change_session([](CaptureSession&) {});
}

bool CaptureState::is_recording() {
    const std::scoped_lock lock(mutex_);
    return session_ && session_->is_recording;
}

Result<RecordingState> CaptureState::start() {
    return change_session([](CaptureSession& session) {
        session.event_count = 0;
        session.is_paused = false;
        session.is_recording = true;
    });
}

Result<RecordingState> CaptureState::pause() {
    return change_session([](CaptureSession& session) { session.is_paused = true; });
}

Result<RecordingState> CaptureState::resume() {
    return change_session([this](CaptureSession& session) {
        session.is_paused = false;
        // A hook can be lost during a pause, so even an armed listener is replaced.
        if (const auto started = session.start_listener(); !started) {
            log_.app_log("[capture] resume_recording rearm failed: {}", started.error());
        }
    });
}

Result<RecordingState> CaptureState::stop() {
    return change_session([](CaptureSession& session) { session.clear_flags(); });
}

void CaptureState::clear_recording_flags() {
    const std::scoped_lock lock(mutex_);
    if (session_) session_->clear_flags();
}

void CaptureState::count_click() {
    const std::scoped_lock lock(mutex_);
    ++session_->event_count;
}

void CaptureState::uncount_click() {
    const std::scoped_lock lock(mutex_);
    if (session_->event_count > 0) --session_->event_count;
}

void CaptureState::withdraw_clicks(const ClickWithdrawal& withdrawal) {
    const std::scoped_lock lock(mutex_);
    if (session_) session_->clicks.send({.withdrawal = withdrawal});
}

} // namespace quillora::capture
