#include "capture/click_filters.h"
#include "capture/click_handler.h"

#include "fakes/fake_capture_surroundings.h"
#include "fakes/fake_screen.h"
#include "fakes/log_messages.h"
#include "support/clock.h"

#include <gmock/gmock.h>

#include <cmath>

namespace quillora::capture {
namespace {

using platform::Monitor;
using testing::ElementsAre;

TEST(DistinctClicks, ARepeatIsTheSameButtonWithin80MillisecondsAnd8Pixels) {
    const ClickSignal first{"left", 100, 100, 1000, 7};
    const std::vector<std::pair<ClickSignal, bool>> cases{
        {{"left", 100, 100, 1080}, false},   {{"left", 100, 100, 1081}, true},
        {{"left", 108, 100, 1000}, false},   {{"left", 100, 108.01, 1000}, true},
        {{"left", 106, 106, 1000}, true},    {{"right", 100, 100, 1000}, true},
        {{"left", 100, 100, 1}, false},      {{"right", 900, 900, 9000, 7}, false},
        {{"left", 900, 900, 9000, 8}, true},
    };
    for (const auto& [click, distinct] : cases) {
        std::optional last(first);
        EXPECT_EQ(accept_distinct_click(last, click), distinct)
            << click.button << " " << click.x << "," << click.y << " at " << click.event_ms;
    }
}

TEST(DistinctClicks, AreMeasuredFromTheLastAcceptedOne) {
    std::optional<ClickSignal> last;
    EXPECT_TRUE(accept_distinct_click(last, {"left", 0, 0, 0}));
    EXPECT_FALSE(accept_distinct_click(last, {"left", 0, 0, 50}));
    EXPECT_TRUE(accept_distinct_click(last, {"left", 0, 0, 100}));
    EXPECT_FALSE(accept_distinct_click(last, {"left", 0, 0, 150}));
}

TEST(AppWindowClicks, TheBarAlwaysCountsAndTheMainWindowUnlessConcealed) {
    fakes::FakeAppWindows windows;
    EXPECT_FALSE(is_click_on_app_window(windows, 0, 0));

    windows.show("capture-float", {-10, -10, 30, 20});
    windows.show("main", {100, 100, 50, 50});
    EXPECT_TRUE(is_click_on_app_window(windows, -10, -10));
    EXPECT_FALSE(is_click_on_app_window(windows, 20, 0));
    EXPECT_FALSE(is_click_on_app_window(windows, 0, 10));
    EXPECT_FALSE(is_click_on_app_window(windows, NAN, 0));
    EXPECT_TRUE(is_click_on_app_window(windows, 120, 120));

    windows.concealed = true;
    EXPECT_FALSE(is_click_on_app_window(windows, 120, 120));
    EXPECT_TRUE(is_click_on_app_window(windows, 0, 0));
}

TEST(CaptureEventPayload, KeepsItsKeysInOrderAndNeverCopiesTheScreenshot) {
    CaptureEvent event{
        "id", CaptureEventKind::keypress,          {1.5, -2}, {3, 4}, 2,
        5,    "a text too long to be kept inline", "d",       "i",    CaptureElement{"r", "l"}};
    const void* screenshot = event.screenshot->data();

    const auto payload = to_payload(std::move(event));

    EXPECT_EQ(payload.dump(),
              R"({"id":"id","kind":"KEYPRESS","position":{"x":1.5,"y":-2.0},)"
              R"("viewport":{"width":3,"height":4},"device_pixel_ratio":2.0,"timestamp":5,)"
              R"("screenshot":"a text too long to be kept inline","description":"d",)"
              R"("input_value":"i","element":{"role":"r","label":"l"}})");
    EXPECT_EQ(payload["screenshot"].get_ref<const std::string&>().data(), screenshot);
}

struct ClickHandling : testing::Test, fakes::FakeEventEmitter {
    ClickHandling() { screen.listed = monitors; }

    Result<> emit(std::string_view event, Json payload) override {
        return on_emit(payload).and_then([&] { return FakeEventEmitter::emit(event, payload); });
    }

    const std::vector<Monitor> monitors{{.bounds = {0, 0, 1920, 1080}, .primary = true},
                                        {.bounds = {1920, 0, 400, 320}, .scale_factor = 1.5}};
    std::function<Result<>(const Json&)> on_emit = [](const Json&) { return Result<>(); };
    fakes::FakeScreen screen;
    AppLogStore log;
    int counted = 0;
    ClickHandler handler{screen, *this, log, [this](const std::string&) { ++counted; }};
};

TEST_F(ClickHandling, SendsTheEventBeforeTheScreenIsReadAndAgainWithTheScreenshot) {
    std::vector<std::pair<int, std::size_t>> counted_and_captured;
    on_emit = [&](const Json&) {
        counted_and_captured.emplace_back(counted, screen.captured.size());
        return Result<>();
    };
    const auto before = unix_millis();

    ASSERT_TRUE(handler.handle_click(2000, 300, "right"));

    EXPECT_THAT(counted_and_captured, ElementsAre(std::pair(1, 0), std::pair(1, 1)));
    auto events = payloads("capture-event");
    const std::string id = events.at(0)["id"];
    const std::uint64_t timestamp = events[0]["timestamp"];
    EXPECT_TRUE(before <= timestamp && timestamp <= unix_millis());
    EXPECT_EQ(events[0], (Json{{"id", id},
                               {"kind", "CLICK"},
                               {"position", {{"x", 80}, {"y", 300}}},
                               {"viewport", {{"width", 400}, {"height", 320}}},
                               {"device_pixel_ratio", 1.5},
                               {"timestamp", timestamp},
                               {"description", "Click (right)"}}));
    const std::string screenshot = events.at(1)["screenshot"];
    events[1].erase("screenshot");
    EXPECT_EQ(events[1], events[0]);
    EXPECT_THAT(fakes::messages_of(log),
                ElementsAre("[capture] clicked element role=None label=None",
                            "[capture] emitted pending capture-event id=" + id +
                                " local_x=80 local_y=300 (awaiting screenshot)",
                            "[capture] emitted capture-event screenshot id=" + id +
                                " local_x=80 local_y=300 jpeg_b64_len=" +
                                std::to_string(screenshot.size() - 23)));
}

TEST_F(ClickHandling, WithoutAMonitorTheFirstEventIsRawAndTheSecondPutsItRight) {
    screen.listed = fail("being rearranged");
    on_emit = [&](const Json&) {
        screen.listed = monitors;
        return Result<>();
    };

    ASSERT_TRUE(handler.handle_click(2000, 300, "left"));

    const auto events = payloads("capture-event");
    EXPECT_EQ(events.at(0)["position"]["x"], 2000);
    EXPECT_EQ(events[0]["viewport"], (Json{{"width", 0}, {"height", 0}}));
    EXPECT_EQ(events[0]["device_pixel_ratio"], 1.0);
    EXPECT_EQ(events.at(1)["position"]["x"], 80);
    EXPECT_EQ(events[1]["viewport"]["width"], 400);
}

TEST_F(ClickHandling, AFailedEmissionFailsTheClickWhichStaysCounted) {
    on_emit = [](const Json&) -> Result<> { return fail("gone"); };
    EXPECT_EQ(handler.handle_click(2000, 1, "left").error(),
              ClickFailure{.message = "Failed to emit pending event: gone"});
    EXPECT_TRUE(screen.captured.empty());

    on_emit = [](const Json& event) {
        return event.contains("screenshot") ? fail("too big") : Result<>();
    };
    const auto failed = handler.handle_click(2000, 1, "left");
    EXPECT_EQ(failed.error().message, "Failed to emit event: too big");
    EXPECT_EQ(failed.error().event_id, payloads("capture-event").back()["id"].get<std::string>());
    EXPECT_EQ(counted, 2);
}

} // namespace
} // namespace quillora::capture
