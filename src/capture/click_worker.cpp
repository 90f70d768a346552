#include "capture/click_worker.h"

#include "capture/click_filters.h"
#include "capture/click_handler.h"
#include "support/clock.h"

#include <cmath>
#include <deque>

namespace quillora::capture {
namespace {

constexpr std::string_view kCaptureError = "capture-error";
constexpr std::string_view kCaptureEventWithdrawn = "capture-event-withdrawn";

/// A tray answers a click within a second; an older click is not the one that reached it.
constexpr std::size_t kRememberedClicks = 8;
/// The hook may report a press after the panel has answered it, but not much later.
constexpr std::uint64_t kLatePressMs = 500;

/// A panel tells where it was clicked as the press ended, which may be a little off the press.
constexpr double kTrayClickRadius = 16.0;

struct HandledClick {
    std::string id;
    ClickSignal press;
};

bool lies_near(const ClickSignal& press, const std::optional<std::pair<double, double>>& place) {
    return !place ||
           std::hypot(press.x - place->first, press.y - place->second) <= kTrayClickRadius;
}

/// Takes back the clicks that reached the program's own tray, newest first. A panel may answer
/// a press before the hook has reported it, so a withdrawal whose press has not come yet waits
/// for it a little, and then drops it before it becomes a step.
class TrayClicks {
public:
    explicit TrayClicks(const ClickWorkerContext& context) : context_(context) {}

    void remember(const std::string& id, const ClickSignal& press) {
        recent_.push_back({id, press});
        if (recent_.size() > kRememberedClicks) recent_.pop_front();
    }

    /// Every press, before it is filtered. False for the one that a withdrawal waits for.
    bool admit(const ClickSignal& press) {
        newest_press_ = press;
        if (!waiting_) return true;
        const bool in_time = unix_millis() <= waiting_until_ms_;
        if (in_time && matches(*waiting_, press)) {
            waiting_.reset();
            context_.log.app_log("[capture] click ignored (own tray) x={:.0f} y={:.0f}", press.x,
                                 press.y);
            return false;
        }
        if (!in_time) waiting_.reset();
        return true;
    }

    void withdraw(const ClickWithdrawal& request) {
        const bool arrived = newest_press_ && matches(request, *newest_press_);
        if (!arrived) {
            waiting_ = request;
            waiting_until_ms_ = unix_millis() + kLatePressMs;
        }
        // The newest press alone: when it was dropped, the click before it is another's.
        const bool newest_handled = !recent_.empty() && newest_press_ &&
                                    recent_.back().press.event_ms == newest_press_->event_ms;
        if (request.at_most == 1 && !(arrived && newest_handled)) return;
        for (std::size_t taken = 0; taken < request.at_most && !recent_.empty(); ++taken) {
            const auto& click = recent_.back();
            if (!matches(request, click.press)) break;
            context_.uncount_click();
            context_.log.app_log("[capture] click withdrawn (own tray) id={}", click.id);
            context_.events.emit(kCaptureEventWithdrawn, click.id);
            recent_.pop_back();
        }
    }

private:
    static bool matches(const ClickWithdrawal& request, const ClickSignal& press) {
        return press.event_ms >= request.since_ms && lies_near(press, request.near);
    }

    const ClickWorkerContext& context_;
    std::deque<HandledClick> recent_;
    std::optional<ClickSignal> newest_press_;
    std::optional<ClickWithdrawal> waiting_;
    std::uint64_t waiting_until_ms_ = 0;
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
    ClickSignal pressed;
    ClickHandler handler(context.screen, context.events, context.log, [&](const std::string& id) {
        context.count_click();
        tray_clicks.remember(id, pressed);
    });
    std::optional<ClickSignal> last_accepted;
    while (const auto click = context.clicks.receive()) {
        if (click->withdrawal) {
            tray_clicks.withdraw(*click->withdrawal);
            continue;
        }
        if (!tray_clicks.admit(*click)) continue;
        if (!passes_filters(context, last_accepted, *click)) continue;
        pressed = *click;
        if (const auto handled = handler.handle_click(click->x, click->y, click->button);
            !handled) {
            context.log.app_log("[capture] click handle failed: {}", handled.error().message);
            context.events.emit(kCaptureError, error_payload(handled.error()));
        }
    }
}

} // namespace quillora::capture
