#include "application_fixture.h"

namespace quillora {
namespace {

using Lifecycle = ApplicationFixture;
using testing::Pair;

TEST_F(Lifecycle, EveryFrameColourIsTriedInOrderThoughEachFails) {
    run([&] {
        EXPECT_THAT(main_window().frame_colours,
                    ElementsAre(Pair(35, 0x00FCFCFC), Pair(36, 0x00171A1F), Pair(34, 0x00ECECED)));
    });
}

TEST_F(Lifecycle, ASecondProcessEndsBeforeItNeedsADisplay) {
    desktop.windows.display = fail("no display");
    EXPECT_EQ(fakes::error_of(run([] {})), "no display");

    desktop.another_instance_runs = true;
    EXPECT_EQ(run([] { FAIL() << "the event loop ran"; }), 0);
}

TEST_F(Lifecycle, ALaunchsLinkIsExchangedOnceAndItsCodeIsNeverLogged) {
    desktop.arguments.emplace_back("quillora://auth/callback?code=SECRET0");
    run([&] {
        for (const auto* argument :
             {"quillora://auth/callback?code=SECRET1", "'quillora://auth/callback?code=SECRET2'",
              "QUILLORA://auth/callback?code=SECRET3", "quillora:auth/callback?code=SECRET4",
              " \"quillora://auth/callback?code=SECRET5\"", "quillora://auth?code=SECRET6\xFF"}) {
            desktop.on_later_launch({{"app", argument}});
        }
    });

    std::vector<std::string> sent;
    for (const auto& request : http.requests()) {
        sent.push_back(parse_json(text_of(request.body))->at("code"));
    }
    EXPECT_THAT(
        sent, testing::UnorderedElementsAre("SECRET0", "SECRET1", "SECRET2", "SECRET3", "SECRET4"));
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("SECRET"))));
}

TEST_F(Lifecycle, ASecondLaunchLogsItsArgumentsAndBringsTheHiddenWindowBack) {
    run([&] {
        close(main_window());
        EXPECT_FALSE(main_window().visible);

        desktop.on_later_launch({{"app", "say \"why?\"\n", "\xC3("}});
        EXPECT_TRUE(main_window().visible && main_window().focused);
        EXPECT_THAT(logged(), Contains(R"([auth] single-instance argv=["app", "say \"why?\"\n", )"
                                       "\"\uFFFD(\"]"));
        EXPECT_THAT(call("get_app_logs"), HasSubstr("[lifecycle] main hidden to tray"));
    });
}

TEST_F(Lifecycle, WhileNoPanelShowsTheTrayNothingIsLeftOutOfItsReach) {
    run([&] {
        close(main_window());
        EXPECT_FALSE(main_window().visible);
        desktop.set_host(false);
        EXPECT_TRUE(main_window().visible && main_window().minimized);
        EXPECT_THAT(logged(), Contains("[lifecycle] main minimised: the tray host has gone"));

        call("start_recording", R"({"showFloatingBar":false})");
        EXPECT_TRUE(bar().visible);
        call("stop_recording");
        EXPECT_FALSE(main_window().minimized);
        close(main_window());
        EXPECT_TRUE(main_window().visible && main_window().minimized);

        desktop.set_host(true);
        call("start_recording", R"({"showFloatingBar":false})");
        EXPECT_FALSE(bar().visible);
        desktop.set_host(false);
        EXPECT_TRUE(bar().visible);
        EXPECT_THAT(logged(), Contains(HasSubstr("floating bar shown, as no tray host")));
    });
}

TEST_F(Lifecycle, UntilThePanelAnswersAClosedWindowStaysInReachAndNoFalseLineIsLogged) {
    desktop.host.reset();
    run([&] {
        EXPECT_THAT(logged(), Not(Contains(HasSubstr("tray"))));
        close(main_window());
        EXPECT_TRUE(main_window().visible && main_window().minimized);

        desktop.set_host(true);
        EXPECT_THAT(logged(), Contains("[capture] app tray shown"));
        close(main_window());
        EXPECT_FALSE(main_window().visible);
        EXPECT_THAT(logged(), Contains("[lifecycle] main hidden to tray"));
    });
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("no tray host"))));
}

TEST_F(Lifecycle, AMissingMainWindowIsMadeAnewAndThenClosesForGood) {
    config.windows.erase(config.windows.begin());
    run([&] {
        desktop.on_later_launch({{"app"}});
        EXPECT_THAT(logged(), Contains("[lifecycle] main missing — recreating window"));
        EXPECT_EQ(main_window().frame_colours.size(), 3);
        EXPECT_EQ(call("app/version"), R"("1.2.3")");

        close(main_window());
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
    });
}

TEST_F(Lifecycle, ClosingTheBarQuitsWhileAClickWaitsForTheMainThread) {
    const auto status = run([&] {
        call("start_recording");
        wait_until([&] { return hook.has(1, 1); });
        hook.click(10, 10);
        ASSERT_TRUE(fakes::eventually([&] { return desktop.loop.has_tasks(); }));

        bar().listener->on_close_requested();
        EXPECT_TRUE(desktop.loop.quit_called);
    });
    EXPECT_EQ(status, 0);
    EXPECT_THAT(desktop.relaunches, IsEmpty());
}

TEST_F(Lifecycle, QuittingEndsTheRecordingAndLetsTheMainWindowClose) {
    run([&] {
        call("start_recording");
        call("pause_recording");
        choose("app", "app-quit");
        EXPECT_EQ(call("get_recording_state"),
                  R"({"is_recording":false,"is_paused":false,"event_count":0})");

        close(main_window());
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
    });
}

TEST_F(Lifecycle, ARestartLetsGoBeforeTheNewProcessStarts) {
    EXPECT_EQ(run([&] { call("restart_app"); }), 0);
    EXPECT_THAT(desktop.relaunches, ElementsAre("after letting go"));
}

} // namespace
} // namespace quillora
