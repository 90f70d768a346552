/*
 * Follows the program from its launch through tray, close button and capture to its quit or
 * restart. Inside run() the tests fire the events of the desktop and the loop by hand, then check
 * windows, log lines and the result of run(), which is an exit status or an error. To catch the
 * program with work pending, several tests hold back an HTTP answer with a promise, ask for the
 * end, and fulfil the promise so that the wait can finish.
 */
#include "application_fixture.h"
#include "fakes/temporary_folder.h"

#include <future>

namespace quillora {
namespace {

using Lifecycle = ApplicationFixture;
using testing::Pair;

// The fake window records each call and then reports failure, so three entries show that no
// failure cut the sequence short.
TEST_F(Lifecycle, EveryFrameColourIsTriedInOrderThoughEachFails) {
    run([&] {
        EXPECT_THAT(main_window().frame_colours,
                    ElementsAre(Pair(35, 0x00FCFCFC), Pair(36, 0x00171A1F), Pair(34, 0x00ECECED)));
    });
}

TEST_F(Lifecycle, ASecondProcessEndsBeforeItNeedsADisplay) {
    desktop.windows.display = fail("no display");
    EXPECT_EQ(fakes::error_of(run([] {})), "no display");

    // The display still fails from above, so status 0 instead of that error shows that the lock is
    // tried before the window system starts.
    desktop.another_instance_runs = true;
    EXPECT_EQ(run([] { FAIL() << "the event loop ran"; }), 0);
}

TEST_F(Lifecycle, ALaunchsLinkIsExchangedOnceAndItsCodeIsNeverLogged) {
    // This link comes with the program's own launch; the ones below are handed over by later
    // launches.
    desktop.arguments.emplace_back("quillora://auth/callback?code=SECRET0");
    run([&] {
        // Quotes, a leading blank, an upper-case scheme and a missing // are all put up with. The
        // last link ends in a byte that is not valid UTF-8 and must not be sent.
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
    // Five of the seven-digit run 0 to 6 arrive, each once; the order of the exchanges is left
    // open.
    EXPECT_THAT(
        sent, testing::UnorderedElementsAre("SECRET0", "SECRET1", "SECRET2", "SECRET3", "SECRET4"));
    // Holds for the link that was turned down as well.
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

// Walks one application through the tray host going, coming back and going again. In each state
// something must stay on screen to control the program from.
TEST_F(Lifecycle, WhileNoPanelShowsTheTrayNothingIsLeftOutOfItsReach) {
    run([&] {
        close(main_window());
        EXPECT_FALSE(main_window().visible);
        // The window was hidden to the tray; with the tray gone it comes back minimised, so it can
        // be reached again.
        desktop.set_host(false);
        EXPECT_TRUE(main_window().visible && main_window().minimized);
        EXPECT_THAT(logged(), Contains("[lifecycle] main minimised: the tray host has gone"));

        // The page asks for no bar, but without a tray host the bar is shown regardless.
        call("start_recording", R"({"showFloatingBar":false})");
        EXPECT_TRUE(bar().visible);
        desktop.on_later_launch({{"app"}});
        // During a capture this minimises the window; outside one, with no tray host, it would
        // quit.
        close(main_window());
        EXPECT_TRUE(main_window().visible && main_window().minimized);
        call("stop_recording");
        EXPECT_FALSE(main_window().minimized);

        // With the host back the page's wish counts again, until the host goes in the middle of
        // the recording.
        desktop.set_host(true);
        call("start_recording", R"({"showFloatingBar":false})");
        EXPECT_FALSE(bar().visible);
        desktop.set_host(false);
        EXPECT_TRUE(bar().visible);
        EXPECT_THAT(logged(), Contains(HasSubstr("floating bar shown, as no tray host")));
        EXPECT_FALSE(desktop.loop.quit_called);
    });
}

/// Closing the window was the only way left to end the program.
TEST_F(Lifecycle, WithNoTrayHostClosingTheWindowOutsideACaptureQuits) {
    desktop.set_host(false);
    EXPECT_EQ(run([&] {
                  close(main_window());
                  EXPECT_TRUE(desktop.loop.quit_called);
                  EXPECT_THAT(logged(), Contains("[lifecycle] quit requested"));
              }),
              0);

    // Both runs share one fake desktop, so the flag left by the first must be cleared for the
    // check in the second to mean anything.
    desktop.loop.quit_called = false;
    run([&] {
        EXPECT_EQ(call("exit_app"), "null");
        EXPECT_TRUE(desktop.loop.quit_called);
    });
}

/// A refresh that the service has answered has spent the old refresh token: the new tokens must
/// reach the file, or the next start is signed out.
TEST_F(Lifecycle, AnEndWaitsForARefreshAndForTheTokenWriteThatItStarts) {
    const fakes::TemporaryFolder data;
    environment.data_folder = data.path;
    // Two gates: the first holds back the answer to the refresh, the second the writing of the
    // tokens, so the end can be watched at each stage.
    std::promise<void> answer_refresh;
    std::promise<void> finish_write;
    std::atomic<bool> hold_writes = false;
    std::atomic<bool> writing = false;
    // The sign-in is answered at once with the token "first"; a refresh waits at the gate and then
    // brings "renewed". The file's content later tells which of them was stored last.
    http.serve = [&, answered = answer_refresh.get_future().share()](const auto& request) {
        const bool refresh = request.url.ends_with("/auth/refresh");
        if (refresh) answered.wait();
        return fakes::http_answer(200, fmt::format(R"({{"success":true,"data":{{
            "access_token":"{}","refresh_token":"r"}}}})",
                                                   refresh ? "renewed" : "first"));
    };
    protection.on_use = [&, finished = finish_write.get_future().share()] {
        // Off during the sign-in, whose own write must pass. Later, writing tells the test that a
        // write has begun and is being held.
        if (hold_writes) {
            writing = true;
            finished.wait();
        }
        return Result<>();
    };

    const auto status = run([&] {
        EXPECT_EQ(call("handle_auth_url", R"({"url":"quillora://auth?code=c"})"), "null");
        // Sent without call(), which returns the answer and so would wait for one that is held
        // back here.
        main_window().host->on_message(main_window().url,
                                       R"({"command":"refresh_access_token","args":{}})",
                                       [](const std::string&) {});
        hold_writes = true;
        // The first request was the sign-in's exchange, so the second is the refresh, now under
        // way.
        wait_until([&] { return http.requests().size() == 2; });

        desktop.loop.end_request("SIGTERM");
        EXPECT_THAT(logged(), Contains("[lifecycle] SIGTERM: ending as Quit does"));
        EXPECT_THAT(logged(), Contains("[lifecycle] ending once this is done, or in 5 s: "
                                       "token refresh"));
        // The window and the trays go at once; just the process stays for the unfinished work.
        desktop.loop.turn();
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
        EXPECT_TRUE(desktop.trays.empty());

        answer_refresh.set_value();
        wait_until([&] { return writing.load(); });
        // The refresh is answered but its write is still held, so the loop must not quit yet.
        desktop.loop.turn();
        EXPECT_FALSE(desktop.loop.quit_called);
        // A second request to end changes nothing.
        desktop.loop.end_request("SIGINT");
        finish_write.set_value();
        wait_until([&] { return desktop.loop.quit_called; });
        EXPECT_THAT(logged(), Contains("[lifecycle] all that the end waited for is done"));
    });
    EXPECT_EQ(status, 0);
    // "dewener" is "renewed" backwards: the refreshed token has reached the file, in the form that
    // the fake protection gives it.
    EXPECT_THAT(fakes::read_file(data.path / "com.quillora.desktop/tokens.dat"),
                HasSubstr("dewener"));
}

/// The worker of a refresh that the page has just asked for may not have begun yet.
TEST_F(Lifecycle, AnEndWaitsForARefreshFromTheMomentThePageAsksForIt) {
    std::promise<void> answer_refresh;
    http.serve = [answered = answer_refresh.get_future().share()](const auto&) {
        answered.wait();
        return fakes::http_answer(500, "{}");
    };
    // A stored session gives the refresh its token without a sign-in first.
    credentials.secret = R"({"quillora_access_token":"a","quillora_refresh_token":"r"})";
    run([&] {
        main_window().host->on_message(main_window().url,
                                       R"({"command":"refresh_access_token","args":{}})",
                                       [](const std::string&) {});
        // Follows the message directly, with no wait for the request to show up, so the refresh
        // has to be counted from the moment it was asked for.
        desktop.loop.end_request("SIGTERM");
        EXPECT_FALSE(desktop.loop.quit_called);
        EXPECT_THAT(logged(), Contains("[lifecycle] ending once this is done, or in 5 s: "
                                       "token refresh"));
        // The answer is a 500: a refresh that fails ends the wait just as one that succeeds.
        answer_refresh.set_value();
        wait_until([&] { return desktop.loop.quit_called; });
    });
}

TEST_F(Lifecycle, UntilThePanelAnswersAClosedWindowStaysInReachAndNoFalseLineIsLogged) {
    // Leaves it unknown whether a panel shows the tray. Closing then neither hides the window nor
    // quits, and the log must claim neither a shown tray nor a missing host.
    desktop.host.reset();
    run([&] {
        EXPECT_THAT(logged(), Not(Contains(HasSubstr("tray"))));
        close(main_window());
        EXPECT_TRUE(main_window().visible && main_window().minimized);

        desktop.set_host(true);
        EXPECT_THAT(logged(), Contains("[capture] app tray shown"));
        // Now that the host is known, the same close hides the window instead of minimising it.
        close(main_window());
        EXPECT_FALSE(main_window().visible);
        EXPECT_THAT(logged(), Contains("[lifecycle] main hidden to tray"));
    });
    EXPECT_THAT(logged(), Not(Contains(HasSubstr("no tray host"))));
}

TEST_F(Lifecycle, AMissingMainWindowIsMadeAnewAndThenClosesForGood) {
    // Takes the main window out of the configuration, so the program starts without it and the
    // later launch has to make one.
    config.windows.erase(config.windows.begin());
    run([&] {
        desktop.on_later_launch({{"app"}});
        EXPECT_THAT(logged(), Contains("[lifecycle] main missing — recreating window"));
        // The new window gets the same frame colours as a configured one, and the call below shows
        // that its bridge works.
        EXPECT_EQ(main_window().frame_colours.size(), 3);
        EXPECT_EQ(call("app/version"), R"("1.2.3")");

        // This window is destroyed, where a configured one would be hidden to the tray.
        close(main_window());
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
    });
}

/// Closed for good, it would leave nothing from which to end the program.
TEST_F(Lifecycle, WithNoTrayHostAMainWindowMadeAnewIsNoLessTheWayToQuit) {
    config.windows.erase(config.windows.begin());
    // The one difference from the test before: without a tray host the close must also end the
    // program.
    desktop.set_host(false);
    EXPECT_EQ(run([&] {
                  desktop.on_later_launch({{"app"}});
                  close(main_window());
                  EXPECT_TRUE(desktop.loop.quit_called);
              }),
              0);
    EXPECT_THAT(logged(), Contains("[lifecycle] main closed with no tray host: quitting"));
}

TEST_F(Lifecycle, ClosingTheBarQuitsWhileAClickWaitsForTheMainThread) {
    const auto status = run([&] {
        call("start_recording");
        wait_until([&] { return hook.has(1, 1); });
        hook.click(10, 10);
        // The click reaches the loop from elsewhere, so its task may take a moment to appear. It
        // is left unrun, to be still pending when the bar closes.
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
        // Quits through the tray menu while a recording is paused; the state must be idle again
        // right after.
        choose("app", "app-quit");
        EXPECT_EQ(call("get_recording_state"),
                  R"({"is_recording":false,"is_paused":false,"event_count":0})");

        // Once quitting, the close destroys the window, although a tray host is there to hide it
        // to.
        close(main_window());
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
    });
}

/// At a logout, a restart that waits for a sign-in would start the program again in a session
/// that is going away.
TEST_F(Lifecycle, AnEndAskedForWhileARestartWaitsEndsWithoutTheRestart) {
    std::promise<void> answer_exchange;
    http.serve = [answered = answer_exchange.get_future().share()](const auto&) {
        answered.wait();
        return fakes::http_answer(500, "{}");
    };
    const auto status = run([&] {
        main_window().host->on_message(
            main_window().url,
            R"({"command":"handle_auth_url","args":{"url":"quillora://auth?code=c"}})",
            [](const std::string&) {});
        // The exchange must be under way first, or the restart would have nothing to wait for.
        wait_until([&] { return http.requests().size() == 1; });
        call("restart_app");
        // Overrides the waiting restart: the program still ends with status 0 but starts nothing.
        desktop.loop.end_request("SIGTERM");
        answer_exchange.set_value();
        wait_until([&] { return desktop.loop.quit_called; });
    });
    EXPECT_EQ(status, 0);
    EXPECT_THAT(desktop.relaunches, IsEmpty());
}

/// The window would vanish with the process a moment later, and the launch with it.
TEST_F(Lifecycle, ALaunchWhileTheEndWaitsIsAnsweredByTheNextProcess) {
    std::promise<void> answer_exchange;
    http.serve = [answered = answer_exchange.get_future().share()](const auto&) {
        answered.wait();
        return fakes::http_answer(500, "{}");
    };
    const auto status = run([&] {
        main_window().host->on_message(
            main_window().url,
            R"({"command":"handle_auth_url","args":{"url":"quillora://auth?code=c"}})",
            [](const std::string&) {});
        wait_until([&] { return http.requests().size() == 1; });
        choose("app", "app-quit");
        // Lets the windows go, so that the launch below finds none and must not make a new one.
        desktop.loop.turn();
        desktop.on_later_launch({{"app"}});
        EXPECT_EQ(desktop.windows.titled("Quillora Desktop"), nullptr);
        answer_exchange.set_value();
        wait_until([&] { return desktop.loop.quit_called; });
    });
    EXPECT_EQ(status, 0);
    // Starting again has to follow the release of the lock, or the new process would find it held
    // and end.
    EXPECT_THAT(desktop.relaunches, ElementsAre("after letting go"));
    EXPECT_THAT(logged(), Contains("[lifecycle] launched while ending: starting again once ended"));
}

TEST_F(Lifecycle, ARestartLetsGoBeforeTheNewProcessStarts) {
    // The fake notes the restart as "after letting go" only if release() came before
    // launch_again().
    EXPECT_EQ(run([&] { call("restart_app"); }), 0);
    EXPECT_THAT(desktop.relaunches, ElementsAre("after letting go"));
}

} // namespace
} // namespace quillora
