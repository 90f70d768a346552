/*
 * Plays a user who records with the floating bar or the tray icon, through the whole application.
 * The tests start and stop captures by command or tray item, click through the fake hook, and look
 * at window positions, tooltips, messages and log lines. The hook listens on another thread, so
 * scripts that click wait for a sign, such as a log line, before they go on.
 */
#include "application_fixture.h"

namespace quillora {
namespace {

using FloatingBarWindow = ApplicationFixture;
using Trays = ApplicationFixture;
using testing::Key;

constexpr auto kWithoutBar = R"({"showFloatingBar":false})";

TEST_F(FloatingBarWindow, StandsAtTheBottomCentreOfTheMainWindowsMonitor) {
    struct Case {
        platform::Rect monitor;
        double scale;
        std::pair<int, int> position;
    };
    // The bar is 380 wide and its top lies 112 above the monitor's bottom, both times the scale.
    // At 1.5 on 2880 by 1800 that gives (2880 - 570) / 2 = 1155 and 1800 - 168 = 1632. At 1.25 the
    // half pixel of 722.5 is dropped. The last monitor is narrower than the bar, and (301 - 380) /
    // 2 = -39.5 becomes -39, not -40.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 1.0, {770, 968}},       {{0, 0, 2880, 1800}, 1.5, {1155, 1632}},
        {{-1920, 0, 1920, 1080}, 1.0, {-1150, 968}}, {{0, 0, 1920, 1080}, 1.25, {722, 940}},
        {{0, 0, 301, 100}, 1.0, {-39, -12}},
    };
    run([&] {
        for (const auto& [monitor, scale, position] : cases) {
            main_window().monitor = platform::Monitor{.bounds = monitor, .scale_factor = scale};
            // Starting again during a capture places the bar anew, so one run covers all the
            // cases.
            call("start_recording");
            EXPECT_EQ(std::pair(bar().bounds.x, bar().bounds.y), position);
        }
        EXPECT_TRUE(bar().visible);
        EXPECT_FALSE(main_window().visible);
    });
    EXPECT_THAT(logged(), Contains("[capture] positioning floating bar: mon_pos=(-1920,0) "
                                   "mon_sz=(1920,1080) scale=1.0 -> pos=(-1150,968)"));
}

TEST_F(FloatingBarWindow, FallsBackToItsOwnMonitorThenThePrimaryOne) {
    run([&] {
        main_window().monitor.reset();
        // With no monitor for the main window, the bar's own counts: 1000 + 770 = 1770, where 770
        // centres the bar on a width of 1920.
        bar().monitor->bounds.x = 1000;
        call("start_recording");
        EXPECT_EQ(bar().bounds.x, 1770);

        bar().monitor.reset();
        bar().primary = platform::Monitor{.bounds{2000, 0, 1920, 1080}};
        call("start_recording");
        EXPECT_EQ(bar().bounds.x, 2770);

        // With no monitor left, placing the bar fails, yet the capture still starts and the reason
        // goes to the log.
        bar().primary.reset();
        EXPECT_THAT(call("start_recording"), HasSubstr(R"("is_recording":true)"));
        EXPECT_THAT(logged(), Contains("[capture] floating bar show failed: No monitor available"));
    });
}

TEST_F(FloatingBarWindow, TakesNoStepForAClickOnItselfAndIsToldZeroStepsAtTheEnd) {
    run([&] {
        call(bar(), "event/listen", R"({"event":"recording-state-changed"})");
        call("event/listen", R"({"event":"capture-event"})");
        call("start_recording");
        // Clicks reach just the hooks already installed, so this wait must come before them.
        wait_until([&] { return hook.has(1, 1); });

        // Falls on the bar and isn't counted; the next click is.
        hook.click(800, 1000);
        hook.click(10, 10);
        wait_until([&] { return main_window().messages.size() == 2; });

        EXPECT_THAT(call("stop_recording"), HasSubstr(R"("event_count":1)"));
        EXPECT_THAT(bar().messages.back(), HasSubstr(R"("event_count":0)"));
        EXPECT_FALSE(bar().visible);
        EXPECT_TRUE(main_window().visible);
    });
}

TEST_F(Trays, OnlyALeftClickThatIsOverOpensTheWindow) {
    using Event = platform::TrayIconEvent;
    const std::pair<Event, bool> cases[] = {
        {{Event::Button::left, Event::Action::released}, true},
        {{Event::Button::left, Event::Action::double_clicked}, true},
        {{Event::Button::left, Event::Action::pressed}, false},
        {{Event::Button::right, Event::Action::released}, false},
    };
    run([&] {
        for (const auto& [event, opens] : cases) {
            // Hides the window again, so that a case can't pass on what an earlier one opened.
            close(main_window());
            desktop.trays.at("app").on_icon_event(event);
            EXPECT_EQ(main_window().visible, opens);
        }
    });
}

TEST_F(Trays, TheTooltipTellsOfACaptureOnlyWhenThereIsNoBar) {
    run([&] {
        const auto& tooltip = desktop.trays.at("app").tooltip;
        call("start_recording");
        EXPECT_EQ(tooltip, "Quillora");
        call("start_recording", kWithoutBar);
        EXPECT_EQ(tooltip, "Quillora is capturing");
        EXPECT_THAT(desktop.trays, ElementsAre(Key("app")));

        choose("app", "capture-stop");
        EXPECT_EQ(tooltip, "Quillora");
        EXPECT_TRUE(main_window().visible);
    });
}

TEST_F(Trays, ACaptureTrayStandsInForAMissingOneAndEachItemActsOnce) {
    desktop.refused_tray = "app";
    run([&] {
        EXPECT_THAT(logged(), Contains("[capture] tray show failed: no room"));
        call("start_recording", kWithoutBar);
        call("start_recording", kWithoutBar);
        // Two starts still make one tray, as the count of its log line confirms below.
        EXPECT_THAT(desktop.trays, ElementsAre(Key("capture-session")));

        choose("capture-session", "capture-stop");
        EXPECT_THAT(desktop.trays, IsEmpty());

        desktop.refused_tray.clear();
        // With the refusal lifted, closing the window adds the usual tray after all.
        close(main_window());
        choose("app", "app-open");
    });
    for (const auto* line : {"[capture] tray shown", "[capture] tray removed",
                             "[capture] app tray shown", "[capture] tray open main"}) {
        EXPECT_THAT(logged(), Contains(line).Times(1));
    }
}

TEST_F(Trays, TakeBackOnlyThePressesOnTheirOwnIconAndMenuThoughTheHookReportsThemLate) {
    // An exact count: one line too many makes it false as well.
    const auto logs = [&](const std::string& line, std::size_t times) {
        return std::ranges::count_if(logged(), [&](const auto& message) {
                   return message.find(line) != std::string::npos;
               }) == static_cast<std::ptrdiff_t>(times);
    };
    run([&] {
        call("start_recording");
        wait_until([&] { return hook.has(1, 1); });
        auto& tray = desktop.trays.at("app");

        // The user's own click, and then a panel that opens the menu before the hook has reported
        // the right press on the icon.
        hook.click(300, 300);
        // The click has to be counted before the menu opens, or it could be taken for a press that
        // belongs to the menu.
        wait_until([&] { return logs("emitted capture-event screenshot", 1); });
        tray.on_menu_opened();
        hook.click(1900, 1070, platform::MouseButton::right);
        wait_until([&] { return logs("click ignored (own tray) x=1900 y=1070", 1); });

        // The press that chooses from the menu, and a panel that tells of the closing first.
        hook.click(1850, 1000);
        wait_until([&] { return logs("emitted capture-event screenshot", 2); });
        tray.on_menu_closed();
        // Two steps stand here, as the press on the menu was counted before the choice was known.
        // Choosing the item withdraws that press and leaves one.
        choose("app", "capture-stop");
        wait_until([&] { return logs("click withdrawn (own tray)", 1); });
        EXPECT_THAT(call("get_recording_state"), HasSubstr(R"("event_count":1)"));

        // A choice with no menu opened since takes back nothing.
        call("start_recording");
        hook.click(1500, 500);
        wait_until([&] { return logs("emitted capture-event screenshot", 3); });
        choose("app", "app-open");
        hook.click(1600, 500);
        wait_until([&] { return logs("emitted capture-event screenshot", 4); });
        EXPECT_THAT(call("get_recording_state"), HasSubstr(R"("event_count":2)"));
    });
    // Still one, as the second choice withdrew nothing.
    EXPECT_TRUE(logs("click withdrawn (own tray)", 1));
}

} // namespace
} // namespace quillora
