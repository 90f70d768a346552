#include "capture/click_worker.h"

#include "fakes/fake_capture_surroundings.h"
#include "fakes/fake_screen.h"
#include "fakes/log_messages.h"

#include <gmock/gmock.h>

namespace quillora::capture {
namespace {

using testing::ElementsAre;

struct ClickWorker : testing::Test {
    std::vector<std::string> log_of(std::initializer_list<ClickSignal> signals) {
        ClickChannel clicks;
        for (const auto& signal : signals) {
            clicks.send(signal);
        }
        clicks.close();
        AppLogStore log;
        const auto count_click = [] { ADD_FAILURE() << "a dropped click was counted"; };
        run_click_worker(
            {clicks, recording, paused, count_click, count_click, screen, windows, events, log});
        EXPECT_EQ(events.count("capture-event"), 0);
        return fakes::messages_of(log);
    }

    std::atomic<bool> recording = true;
    std::atomic<bool> paused = false;
    fakes::FakeScreen screen;
    fakes::FakeAppWindows windows;
    fakes::FakeEventEmitter events;
};

TEST_F(ClickWorker, LogsAClickWhilePausedButNoneOutsideACapture) {
    const ClickSignal click{"middle", 10.4, 19.6, 1000};
    const auto* line = "[capture] click ignored (paused) x=10 y=20 button=middle";
    paused = true;
    EXPECT_THAT(log_of({click, click}), ElementsAre(line, line));

    recording = false;
    EXPECT_THAT(log_of({click}), testing::IsEmpty());
}

TEST_F(ClickWorker, AClickOnTheBarIsDroppedYetMakesTheNextOneARepeat) {
    windows.show("capture-float", {0, 0, 10, 10});
    EXPECT_THAT(
        log_of({{"left", 9, 5, 1000}, {"left", 11, 5, 1010}}),
        ElementsAre("[capture] click signal x=9 y=5 button=left event_ms=1000 mouse_event_number=0",
                    "[capture] click ignored (app window) x=9 y=5",
                    "[capture] click ignored (duplicate) x=11 y=5 button=left event_ms=1010 "
                    "mouse_event_number=0"));
}

} // namespace
} // namespace quillora::capture
