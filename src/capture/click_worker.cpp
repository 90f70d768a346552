#include "capture/click_worker.h"

#include "capture/click_filters.h"
#include "capture/click_handler.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillora::capture {
namespace {

constexpr std::string_view kCaptureError = "capture-error";
constexpr std::string_view kCaptureEventWithdrawn = "capture-event-withdrawn";

/// The hook may report a press after the panel has answered it, but not much later.
constexpr auto kLatePress = std::chrono::milliseconds(500);

/// A panel tells where it was clicked as the press ended, which may be a little off the press.
constexpr double kTrayClickRadius = 16.0;

bool fits(const ClickWithdrawal& request, const ClickSignal& press) {
    const auto& place = request.near;
    return press.pressed_at >= request.since &&
           std::ranges::find(request.buttons, press.button) != request.buttons.end() &&
           (!place ||
            std::hypot(press.x - place->first, press.y - place->second) <= kTrayClickRadius);
}

/// Takes back the press that reached the program's own tray. Only the newest press can be the one
/// that the panel has just answered: an older one is the user's, and stays a step. When the newest
/// does not fit, the panel has answered before the hook reported the press, so the next press that
/// fits, if it comes soon, is dropped before it becomes a step.
class TrayClicks {
public:
    explicit TrayClicks(const ClickWorkerContext& context) : context_(context) {}

    /// Every press, before it is filtered. False for the one that a withdrawal waits for.
    bool admit(const ClickSignal& press) {
        // Two hooks may report one press while a listener takes over: it is still the same one.
        if (std::optional<ClickSignal> newest = newest_; !accept_distinct_click(newest, press)) {
            return !newest_taken_;
        }
        ++presses_;
        newest_ = press;
        newest_taken_ = false;
        if (!waiting_) return true;
        if (std::chrono::steady_clock::now() > waiting_until_) {
            waiting_.reset();
            return true;
        }
        if (!fits(*waiting_, press)) return true;
        waiting_.reset();
        newest_taken_ = true;
        context_.log.app_log("[capture] click ignored (own tray) x={:.0f} y={:.0f}", press.x,
                             press.y);
        return false;
    }

    /// The step just made for the newest press.
    void remember(const std::string& id) { handled_ = {id, presses_}; }

    void withdraw(const ClickWithdrawal& request) {
        if (!newest_ || newest_taken_ || !fits(request, *newest_)) {
            waiting_ = request;
            waiting_until_ = std::chrono::steady_clock::now() + kLatePress;
            return;
        }
        newest_taken_ = true;
        // A press that was dropped made no step to take back.
        if (!handled_ || handled_->press != presses_) return;
        context_.uncount_click();
        context_.log.app_log("[capture] click withdrawn (own tray) id={}", handled_->id);
        context_.events.emit(kCaptureEventWithdrawn, handled_->id);
        handled_.reset();
    }

private:
    struct HandledClick {
        std::string id;
        std::uint64_t press = 0;
    };

    const ClickWorkerContext& context_;
    std::uint64_t presses_ = 0;
    std::optional<ClickSignal> newest_;
    /// Already taken for the tray, so that no second withdrawal takes it as its own.
    bool newest_taken_ = false;
    std::optional<HandledClick> handled_;
    std::optional<ClickWithdrawal> waiting_;
    std::chrono::steady_clock::time_point waiting_until_;
};

std::string place_of(const ClickSignal& click) {
    return fmt::format("x={:.0f} y={:.0f}", click.x, click.y);
}

std::string details_of(const ClickSignal& click) {
    return fmt::format("{} button={} event_ms={} mouse_event_number={}", place_of(click),
                       click.button, click.event_ms, click.mouse_event_number);
}

bool passes_filters(const ClickWorkerContext& context, std::optional<ClickSignal>& last_accepted,
                    const ClickSignal& click) {
    auto& log = context.log;
    if (!context.is_recording) return false;
    if (context.is_paused) {
        log.app_log("[capture] click ignored (paused) {} button={}", place_of(click), click.button);
        return false;
    }
    if (!accept_distinct_click(last_accepted, click)) {
        log.app_log("[capture] click ignored (duplicate) {}", details_of(click));
        return false;
    }
    log.app_log("[capture] click signal {}", details_of(click));
    if (is_click_on_app_window(context.windows, click.x, click.y)) {
        log.app_log("[capture] click ignored (app window) {}", place_of(click));
        return false;
    }
    return true;
}

/// A plain text, as ever, unless the pages already show a step for the click: then they need its
/// id.
Json error_payload(const ClickFailure& failure) {
    if (!failure.event_id) return failure.message;
    return {{"message", failure.message}, {"id", *failure.event_id}};
}

} // namespace

void run_click_worker(const ClickWorkerContext& context) {
    TrayClicks tray_clicks(context);
    ClickHandler handler(context.screen, context.events, context.log, [&](const std::string& id) {
        context.count_click();
        tray_clicks.remember(id);
    });
    std::optional<ClickSignal> last_accepted;
    while (const auto click = context.clicks.receive()) {
        if (click->withdrawal) {
            tray_clicks.withdraw(*click->withdrawal);
            continue;
        }
        if (!tray_clicks.admit(*click)) continue;
        if (!passes_filters(context, last_accepted, *click)) continue;
        if (const auto handled = handler.handle_click(click->x, click->y, click->button);
            !handled) {
            context.log.app_log("[capture] click handle failed: {}", handled.error().message);
            context.events.emit(kCaptureError, error_payload(handled.error()));
        }
    }
}

} // namespace quillora::capture
