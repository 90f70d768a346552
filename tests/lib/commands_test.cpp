/*
 * Sends the program's commands as a page would, by name and JSON text, and compares the answer
 * text, which is JSON or "error: " and a reason. The work happens inside the callback given to
 * run(), while the application is up. Where a test must see whether an answer came at once or
 * later, it skips call() and hands the message to the window's host with its own reply callback.
 * The fakes keep what was requested, opened and posted, so those records can still be checked
 * after run() returns.
 */
#include "application_fixture.h"

#include <memory>
#include <mutex>
#include <thread>

namespace quillora {
namespace {

using Commands = ApplicationFixture;

// One row of a table: a command, its arguments as JSON text and the exact answer expected. The
// views own nothing, so the text must outlive the table, as string literals do.
struct Exchange {
    std::string_view command;
    std::string_view args;
    std::string_view answer;
};

// Answers are compared as text, so the order of the keys and the lack of spaces matter here and in
// the three recording states below.
constexpr auto kPermissions =
    R"({"platform":"testing","screen_recording":true,"microphone":"granted","accessibility":true})";
constexpr auto kIdle = R"({"is_recording":false,"is_paused":false,"event_count":0})";
constexpr auto kRecording = R"({"is_recording":true,"is_paused":false,"event_count":0})";
constexpr auto kPaused = R"({"is_recording":true,"is_paused":true,"event_count":0})";

// The rows share one running application and their order counts: the recording rows step from idle
// through recording, paused and recording back to idle, and the proxy row needs the apiBase that
// an earlier row has set.
TEST_F(Commands, EachOfTheProgramsCommandsReachesItsBody) {
    const Exchange exchanges[] = {
        {"append_app_log", R"({"message":"hello"})", "null"},
        {"clear_app_logs", "{}", "null"},
        {"get_app_logs", "{}", "[]"},
        {"get_permission_status", "{}", kPermissions},
        {"request_screen_recording", "{}", kPermissions},
        {"request_accessibility", "{}", kPermissions},
        {"request_microphone_access", "{}", R"("granted")"},
        {"open_privacy_settings", R"({"pane":"Mic"})", "error: Unknown privacy pane: Mic"},
        {"open_external_url", R"({"url":"https://example.test"})", "null"},
        {"open_html_viewer", R"({"html":"<p>","title":null})", "null"},
        {"initialize_capture", "{}", "null"},
        {"get_recording_state", "{}", kIdle},
        {"start_recording", R"({"showFloatingBar":null})", kRecording},
        {"pause_recording", "{}", kPaused},
        {"resume_recording", "{}", kRecording},
        {"stop_recording", "{}", kIdle},
        {"set_auth_config", R"({"apiBase":"https://api.test"})", "null"},
        {"start_browser_login", R"({"dashboardUrl":"","apiBase":"https://api.test"})", "null"},
        {"get_auth_state", "{}", R"({"authenticated":false,"user_email":null})"},
        {"get_access_token", "{}", "null"},
        {"refresh_access_token", "{}", "error: No matching entry found in secure storage"},
        {"dev_set_access_token", R"({"accessToken":"t"})",
         "error: dev_set_access_token is only available in debug builds"},
        {"handle_auth_url", R"({"url":"x"})", "error: Invalid desktop auth callback URL"},
        {"sign_out", "{}", "null"},
        {"api_proxy_fetch", R"({"method":"GET","path":"/me","query":"a=1"})",
         R"({"status":404,"content_type":"","body_base64":"Z29uZQ=="})"},
        {"exit_app", "{}", "null"},
        {"restart_app", "{}", "null"},
    };
    // The proxy passes a 404 on as a normal answer and not as an error: the body "gone" comes back
    // as the base64 text Z29uZQ==.
    http.always_answer(fakes::http_answer(404, "gone"));
    run([&] {
        for (const auto& [command, args, answer] : exchanges) {
            EXPECT_EQ(call(command, args), answer) << command;
        }
    });
    EXPECT_EQ(http.requests().at(0).url, "https://api.test/me?a=1");
    // The matcher fixes count and order, so the refused privacy pane has opened nothing. The login
    // page lies on service.test and not on the api.test given as apiBase.
    EXPECT_THAT(desktop.opener.opened,
                ElementsAre("https://example.test", "https://service.test/auth/desktop"));
}

// A reply still empty when on_message returns was put off to a worker; one already filled was
// answered within the call. The ids noted at each keyring visit then show which thread did the
// waiting.
TEST_F(Commands, TheKeyringWaitsOnlyOffTheMainThreadAndACachedSessionAnswersAtOnce) {
    std::mutex mutex;
    std::vector<std::thread::id> visitors;
    // Runs on whichever thread uses the keyring, so the list needs the lock.
    credentials.on_use = [&] {
        const std::scoped_lock lock(mutex);
        visitors.push_back(std::this_thread::get_id());
    };
    // A later answer may come after this returns.
    const auto ask = [&](std::string_view command) {
        // Owned by the callback as well as the caller, so a late answer is written to a live
        // string that the caller can go on polling.
        const auto reply = std::make_shared<std::string>();
        main_window().host->on_message(main_window().url,
                                       fmt::format(R"({{"command":"{}","args":{{}}}})", command),
                                       [reply](const std::string& text) { *reply = text; });
        return reply;
    };
    // Looks at the reply straight after sending, before anything else can run on this thread, so
    // an answer that needs a worker and the main loop does not count.
    const auto answers_at_once = [&](std::string_view command) { return !ask(command)->empty(); };
    http.always_answer(fakes::http_answer(
        200, R"({"success":true,"data":{"access_token":"a","refresh_token":"r"}})"));

    run([&] {
        const auto main_thread = std::this_thread::get_id();
        // No session is cached yet, so all three commands have to go to the keyring and none may
        // answer within the call.
        for (const auto* command : {"get_auth_state", "get_access_token", "sign_out"}) {
            const auto reply = ask(command);
            EXPECT_TRUE(reply->empty()) << command;
            // Its worker's visit to the keyring must be over before the visits are counted.
            wait_until([&] { return !reply->empty(); });
        }
        // Signing in fills the cache that the next two queries answer from.
        EXPECT_EQ(call("handle_auth_url", R"({"url":"quillora://auth?code=c"})"), "null");
        // Taken after the sign-in, so that its own keyring visits are not charged to the commands
        // below.
        const auto visits = visitors.size();
        EXPECT_TRUE(answers_at_once("get_auth_state"));
        EXPECT_TRUE(answers_at_once("get_access_token"));
        EXPECT_EQ(call("sign_out"), "null");

        const std::scoped_lock lock(mutex);
        // The two cached answers add no visit and the sign-out adds one: after 5 visits, say,
        // there must now be 6.
        EXPECT_EQ(visitors.size(), visits + 1);
        EXPECT_THAT(visitors, Not(Contains(main_thread)));
    });
}

// Looks for a race: a query that finds the cache just emptied by a sign-out must not turn to the
// storage on the main thread. Both the keyring and the protection of stored data report their
// visits.
TEST_F(Commands, TheMainThreadNeverVisitsTheStorageWhileSignOutsEmptyTheCache) {
    // Atomic because workers compare against it. Until run() sets it, it holds the id of no
    // thread, so nothing is counted before then.
    std::atomic<std::thread::id> main_thread;
    std::atomic<int> visits_on_main = 0;
    const auto note_visit = [&] {
        if (std::this_thread::get_id() == main_thread) ++visits_on_main;
    };
    credentials.on_use = note_visit;
    protection.on_use = [&] {
        note_visit();
        return Result<>();
    };
    http.always_answer(fakes::http_answer(
        200, R"({"success":true,"data":{"access_token":"a","refresh_token":"r"}})"));
    // Sends without waiting and drops the answer's text; the callback merely tells that an answer
    // came.
    const auto send_only = [&](
                               std::string_view command, std::function<void()> on_answer = [] {}) {
        main_window().host->on_message(
            main_window().url, fmt::format(R"({{"command":"{}","args":{{}}}})", command),
            [on_answer = std::move(on_answer)](const std::string&) { on_answer(); });
    };

    run([&] {
        main_thread = std::this_thread::get_id();
        // The cache empties at a moment of the sign-out's choosing: ask at every moment of it.
        for (int round = 0; round < 300 && visits_on_main == 0; ++round) {
            // Each round signs in afresh, with the codes c0, c1 and so on, so that there is a
            // cached session for the sign-out to empty.
            call("handle_auth_url", fmt::format(R"({{"url":"quillora://auth?code=c{}"}})", round));
            const auto signed_out = std::make_shared<std::atomic<bool>>(false);
            send_only("sign_out", [signed_out] { *signed_out = true; });
            // Both queries are sent between single turns of the loop for as long as the sign-out
            // is pending, which spreads them over its whole course.
            while (!*signed_out) {
                send_only("get_auth_state");
                send_only("get_access_token");
                desktop.loop.turn();
            }
        }
    });
    EXPECT_EQ(visits_on_main, 0);
}

// Covers an unknown name, a missing key, a value of the wrong type and arguments that are no
// object. Names are matched by case: get_app_logs exists, Get_app_logs does not. endBrowserSession
// may be left out, as the first test does, but is checked once given.
TEST_F(Commands, ACallThatCannotBeReadIsRefusedWithItsReason) {
    const Exchange exchanges[] = {
        {"Get_app_logs", "{}", "error: Command Get_app_logs not found"},
        {"start_browser_login", "{}",
         "error: invalid args `dashboardUrl` for command `start_browser_login`: "
         "command start_browser_login missing required key dashboardUrl"},
        {"open_html_viewer", R"({"html":7})",
         "error: invalid args `html` for command `open_html_viewer`: "
         "invalid type: number, expected a string"},
        {"sign_out", R"({"endBrowserSession":"yes"})",
         "error: invalid args `endBrowserSession` for command `sign_out`: "
         "invalid type: string, expected a boolean"},
        {"sign_out", "[1,2]",
         "error: invalid args `endBrowserSession` for command `sign_out`: "
         "command sign_out expected a value for key endBrowserSession but got no argument object"},
        {"process/exit", "{}", "error: Command process/exit not allowed"},
    };
    run([&] {
        for (const auto& [command, args, answer] : exchanges) {
            EXPECT_EQ(call(command, args), answer);
        }
        // The error text alone would not show that the refused process/exit had no effect.
        EXPECT_FALSE(desktop.loop.quit_called);
    });
}

// Two commands with different rules. open_external_url trims white space, here a no-break space,
// blanks and a line feed, and then wants a lower-case http(s) address; opener/open_url goes by its
// own scope, which takes mailto and refuses file.
TEST_F(Commands, OnlyWebAddressesAndTheOpenersScopeLeaveTheProgram) {
    const Exchange exchanges[] = {
        {"open_external_url", R"({"url":"\u00a0 https://a.test/?q=$(id) \n"})", "null"},
        {"open_external_url", R"({"url":"  "})", "error: URL is empty"},
        {"open_external_url", R"({"url":"HTTPS://a.test"})",
         "error: Only http(s) URLs are allowed"},
        {"open_external_url", R"({"url":"mailto:a@b"})", "error: Only http(s) URLs are allowed"},
        {"opener/open_url", R"({"url":"mailto:a@b"})", "null"},
        {"opener/open_url", R"({"url":"file:///etc"})", "error: Not allowed to open this URL"},
    };
    run([&] {
        for (const auto& [command, args, answer] : exchanges) {
            EXPECT_EQ(call(command, args), answer) << args;
        }
    });
    // Two of the six rows get through. The $(id) arrives unchanged, neither expanded nor escaped.
    EXPECT_THAT(desktop.opener.opened, ElementsAre("https://a.test/?q=$(id)", "mailto:a@b"));
}

TEST_F(Commands, EachViewerIsANewWindowWithoutABridge) {
    run([&] {
        call("open_html_viewer", R"({"html":"<p a=\"b\">\\\né"})");
        call("open_html_viewer", R"({"html":"","title":""})");

        const auto* viewer = desktop.windows.titled("Screenshot");
        // On failure this leaves just the callback, before the null pointer could be read below.
        ASSERT_TRUE(viewer && desktop.windows.titled(""));
        EXPECT_EQ(viewer->url, "about:blank");
        // Without a host the viewer's page has nobody to send commands to.
        EXPECT_EQ(viewer->host, nullptr);
        // The JSON argument decodes to <p a="b">, a backslash, a line feed and é, and must be
        // escaped again to be a valid JavaScript string. The page itself is blank, so its content
        // comes from this script.
        EXPECT_THAT(viewer->scripts,
                    ElementsAre(R"(document.open();document.write("<p a=\"b\">\\\né");)"
                                "document.close();"));

        // Destroys the window and leaves the viewer pointer dangling, hence the fresh search by
        // title.
        close(*viewer);
        EXPECT_EQ(desktop.windows.titled("Screenshot"), nullptr);
        EXPECT_FALSE(desktop.loop.quit_called);
    });
}

TEST_F(Commands, AnEventReachesOnlyThePagesThatListenForIt) {
    run([&] {
        // Listening is counted: two listens less one unlisten leave one, so the main page still
        // gets payload 1. The bar sends that event but does not listen yet, so it gets nothing.
        call("event/listen", R"({"event":"ping"})");
        call("event/listen", R"({"event":"ping"})");
        call("event/unlisten", R"({"event":"ping"})");
        call(bar(), "event/emit", R"({"event":"ping","payload":1})");

        call(bar(), "event/listen", R"({"event":"ping"})");
        // Addressed to the bar alone, so the main page misses it although it listens. The payload
        // left out arrives as null.
        call("event/emit_to", R"({"label":"capture-float","event":"ping"})");

        // A page that starts anew loses its listeners, so payload 3 reaches the bar and not the
        // main page.
        main_window().host->on_page_started();
        call("event/emit", R"({"event":"ping","payload":3})");

        EXPECT_THAT(main_window().messages, ElementsAre(R"({"event":"ping","payload":1})"));
        EXPECT_THAT(bar().messages, ElementsAre(R"({"event":"ping","payload":null})",
                                                R"({"event":"ping","payload":3})"));
    });
}

TEST_F(Commands, OnlyTheMainPageGetsTheMicrophoneAndOnlyWithConsent) {
    run([&] {
        EXPECT_TRUE(main_window().host->may_use_microphone());
        EXPECT_FALSE(bar().host->may_use_microphone());

        // Changed while the program runs: the consent is looked up at each question and not kept
        // from the start.
        privacy
            .values[{platform::Hive::current_user, std::string(platform::kMicrophoneConsentKey)}] =
            "Deny";
        EXPECT_FALSE(main_window().host->may_use_microphone());
    });
}

TEST_F(Commands, APageInstallsOnlyAnUpdateThatTheShellStillHolds) {
    http.always_answer(fakes::http_answer(
        200, R"({"version":"2.0.0","url":"https://feed.test/app","signature":"c2ln"})"));
    run([&] {
        EXPECT_EQ(
            call("updater/check"),
            R"({"id":1,"current_version":"1.2.3","version":"2.0.0","date":null,"notes":null})");
        // Drops the update that the check stored under id 1, so the same id must fail in the next
        // call.
        call("updater/release", R"({"id":1})");
        EXPECT_EQ(call("updater/download_and_install", R"({"id":1})"),
                  "error: There is no update with id 1");
    });
    // One request in all, the check itself: the refused installation has downloaded nothing. The
    // size is asserted first because the next line indexes the list.
    ASSERT_EQ(http.requests().size(), 1);
    EXPECT_EQ(http.requests()[0].url, "https://feed.test/desktop/updates/linux-x86_64/latest.json");
}

} // namespace
} // namespace quillora
