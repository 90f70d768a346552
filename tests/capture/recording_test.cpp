#include "capture/recording_commands.h"

#include "capture/input_listeners.h"
#include "fakes/eventually.h"
#include "fakes/fake_capture_surroundings.h"
#include "fakes/fake_input_hook.h"
#include "fakes/fake_screen.h"
#include "fakes/log_messages.h"
#include "fakes/rationed_threads.h"

#include <gmock/gmock.h>

namespace quillora::capture {
namespace {

using fakes::eventually;
using platform::MouseButton;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

/// Writes what is asked of it into the log, so that one list shows the order of everything.
struct LoggedInterface : CaptureControls, EventEmitter {
    LoggedInterface(CaptureState& capture, AppLogStore& lines) : state(capture), log(lines) {}

    Result<> show_floating_bar() override {
        log.app_log("show bar recording={}", state.read_recording_state()->is_recording);
        return outcome;
    }
    Result<> hide_floating_bar() override { return note("hide bar"); }
    void present_main_window() override { note("present main"); }
    void conceal_main_window() override { note("conceal main"); }
    bool tray_is_shown() override { return tray_shown; }
    void update_capture_tray(std::optional<bool> bar) override {
        log.app_log("update tray {}", Json(bar ? Json(*bar) : Json()).dump());
    }
    bool remove_capture_tray() override { return std::exchange(has_capture_tray, false); }

    Result<> emit(std::string_view event, Json payload) override {
        return emit_to("all", event, std::move(payload));
    }
    Result<> emit_to(std::string_view label, std::string_view event, Json payload) override {
        if (event == kInputHookFailed) {
            return note(fmt::format("tell {} {}", label, payload.get<std::string>()));
        }
        EXPECT_EQ(event, "recording-state-changed");
        EXPECT_EQ(payload, Json(state.read_recording_state().value()));
        return note(fmt::format("tell {}", label));
    }

    Result<> note(std::string_view step) {
        log.app_log_str(step);
        return outcome;
    }

    CaptureState& state;
    AppLogStore& log;
    Result<> outcome;
    bool has_capture_tray = false;
    bool tray_shown = true;
};

struct Listening : testing::Test {
    std::vector<std::string> take_log() {
        auto messages = fakes::messages_of(log);
        log.clear();
        return messages;
    }

    bool logs(const std::string& pattern) {
        return eventually([&] {
            return testing::Value(fakes::messages_of(log), Contains(MatchesRegex(pattern)));
        });
    }

    bool hooks(int installs, std::size_t in_place) {
        return eventually([&] { return hook.has(installs, in_place); });
    }

    AppLogStore log;
    fakes::FakeInputHook hook;
    fakes::RationedThreads threads;
};

struct Listeners : Listening {
    void SetUp() override {
        ASSERT_TRUE(listeners.start_input_listener());
        ASSERT_TRUE(hooks(1, 1));
    }

    void TearDown() override { end_listeners(); }

    void end_listeners() {
        hook.hold_removals(false);
        listeners.stop_all();
        threads.wait();
    }

    std::vector<std::string> heard() {
        end_listeners();
        clicks.close();
        std::vector<std::string> all;
        while (const auto click = clicks.receive()) {
            all.push_back(fmt::format("{} {},{}", click->button, click->x, click->y));
        }
        return all;
    }

    ClickChannel clicks;
    InputListeners listeners{hook, clicks, threads, log};
};

TEST_F(Listeners, APressIsWhereThePointerLastMoved) {
    using namespace platform;
    hook.report({ButtonPress{MouseButton::left}, PointerMove{1, 2}, PointerMove{3.5, -4},
                 WheelTurn{}, ButtonPress{MouseButton::right}, ButtonPress{MouseButton::middle},
                 ButtonPress{MouseButton{8}}});
    EXPECT_THAT(heard(),
                ElementsAre("left 0,0", "right 3.5,-4", "middle 3.5,-4", "unknown(8) 3.5,-4"));
}

TEST_F(Listeners, EachPressIsHeardOnceWhileANewListenerTakesOver) {
    hook.hold_installs(true);
    hook.hold_removals(true);
    ASSERT_TRUE(listeners.start_input_listener());
    hook.click(1, 1);

    hook.hold_installs(false);
    ASSERT_TRUE(hooks(2, 2));
    hook.click(2, 2);

    hook.hold_removals(false);
    ASSERT_TRUE(hooks(2, 1));
    hook.click(3, 3);

    EXPECT_THAT(heard(), ElementsAre("left 1,1", "left 2,2", "left 3,3"));
}

TEST_F(Listeners, OneThatFailsLeavesTheOldOneListening) {
    testing::internal::CaptureStderr();
    hook.set_failure(platform::HookFailure{.text = "no hook"});
    EXPECT_TRUE(listeners.start_input_listener());
    EXPECT_TRUE(logs(R"(\[capture\] input listener error: "no hook")"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Input listener error: \"no hook\"\n");

    threads.limit = threads.started;
    EXPECT_EQ(listeners.start_input_listener(), fail("no thread"));

    hook.click(1, 1);
    EXPECT_THAT(heard(), ElementsAre("left 1,1"));
}

TEST_F(Listening, OneWhoseDisplayNeverAnswersCountsAsNoneAndAStartIsRefusedUntilOneAnswers) {
    ClickChannel clicks;
    InputListeners listeners{hook, clicks, threads, log, {}, 100ms};
    const platform::HookFailure stalled{
        platform::HookTrouble::unavailable,
        "the display has not answered the input hook within 100 ms"};
    hook.hold_installs(true);
    ASSERT_TRUE(listeners.start_input_listener());
    ASSERT_TRUE(eventually([&] { return !listeners.is_listening(); }));
    EXPECT_EQ(listeners.await_hook(0ms), stalled);

    // What the next start does: it tries another, and is refused while the display still waits.
    ASSERT_TRUE(listeners.start_input_listener());
    EXPECT_EQ(listeners.await_hook(10ms), stalled);

    hook.hold_installs(false);
    EXPECT_TRUE(eventually([&] { return !listeners.await_hook(0ms) && listeners.is_listening(); }));
    listeners.stop_all();
    threads.wait();
}

struct Recording : Listening {
    void start() {
        ASSERT_TRUE(commands.start_recording(true));
        ASSERT_TRUE(hooks(1, 1));
        log.clear();
    }

    bool click_is_captured(double x, double y, MouseButton button = MouseButton::left) {
        const auto before = events.count("capture-event");
        hook.click(x, y, button);
        return eventually([&] { return events.count("capture-event") == before + 2; });
    }

    fakes::FakeScreen screen;
    fakes::FakeAppWindows windows;
    fakes::FakeEventEmitter events;
    CaptureState state{hook, screen, windows, events, threads, log};
    LoggedInterface interface { state, log };
    RecordingCommands commands{state, interface, interface, log};
};

TEST_F(Recording, StartTellsThePagesAndThenArrangesTheWindows) {
    const auto started = commands.start_recording(std::nullopt);

    EXPECT_EQ(Json(started.value()).dump(),
              R"({"is_recording":true,"is_paused":false,"event_count":0})");
    EXPECT_THAT(take_log(),
                ElementsAre("[capture] start_recording invoked show_floating_bar=None",
                            "[capture] input listener started generation=1", "tell all",
                            "tell capture-float", "tell main", "show bar recording=true",
                            "[capture] floating bar shown", "update tray null", "conceal main",
                            "[capture] recording started is_recording=true is_paused=false"));

    interface.outcome = fail("no window");
    EXPECT_TRUE(commands.start_recording(false));
    EXPECT_THAT(take_log(),
                ElementsAre("[capture] start_recording invoked show_floating_bar=Some(false)",
                            "tell all", "tell capture-float", "tell main", "hide bar",
                            "[capture] floating bar skipped (show_floating_bar=false)",
                            "update tray false", "conceal main", testing::_));

    EXPECT_TRUE(commands.start_recording(true));
    EXPECT_THAT(take_log(), Contains("[capture] floating bar show failed: no window"));
}

TEST_F(Recording, PauseResumeAndEndKeepTheCountAndAStartResetsIt) {
    start();
    ASSERT_TRUE(click_is_captured(10, 10));
    ASSERT_TRUE(logs(".*emitted capture-event screenshot.*"));
    log.clear();

    EXPECT_EQ(commands.pause_recording(), (RecordingState{true, true, 1}));
    EXPECT_THAT(take_log(), ElementsAre("tell all", "tell capture-float", "tell main"));

    EXPECT_EQ(commands.resume_recording(), (RecordingState{true, false, 1}));
    EXPECT_THAT(take_log(),
                ElementsAre("[capture] input listener started generation=2", "tell all",
                            "tell capture-float", "tell main",
                            "[capture] resume_recording is_recording=true is_paused=false"));

    ASSERT_TRUE(state.pause());
    interface.has_capture_tray = true;
    EXPECT_EQ(commands.end_recording(), (RecordingState{false, false, 1}));
    EXPECT_THAT(take_log(), ElementsAre("[capture] end_recording", "tell all", "tell capture-float",
                                        "tell main", "present main", "[capture] tray removed",
                                        "update tray true", "hide bar"));
    EXPECT_TRUE(commands.end_recording());
    EXPECT_THAT(take_log(), Not(Contains("[capture] tray removed")));

    EXPECT_EQ(commands.pause_recording(), (RecordingState{false, true, 1}));
    EXPECT_EQ(commands.start_recording(true), (RecordingState{true, false, 0}));
}

TEST_F(Recording, ClearingTheFlagsIsSilentAndCreatesNoSession) {
    state.clear_recording_flags();
    EXPECT_EQ(threads.started, 0);

    start();
    ASSERT_TRUE(state.pause());
    state.clear_recording_flags();
    EXPECT_EQ(commands.get_recording_state(), RecordingState{});
    EXPECT_THAT(take_log(), IsEmpty());
}

TEST_F(Recording, WithoutAThreadForTheWorkerCommandsFailAndTheNextTriesAgain) {
    threads.limit = 0;
    EXPECT_EQ(commands.initialize_capture(), fail("no thread"));
    EXPECT_THAT(take_log(), ElementsAre("[capture] initialize_capture",
                                        "[capture] initialize_capture failed: no thread"));
    for (const auto& answer :
         {commands.get_recording_state(), commands.start_recording(true),
          commands.pause_recording(), commands.resume_recording(), commands.end_recording()}) {
        EXPECT_EQ(answer, fail("no thread"));
    }
    EXPECT_THAT(take_log(), Not(Contains("tell all")));

    threads.limit = 10;
    EXPECT_EQ(commands.get_recording_state(), RecordingState{});
    EXPECT_TRUE(commands.initialize_capture());
    EXPECT_EQ(threads.started, 2);
}

TEST_F(Recording, WithoutAThreadForTheListenerOnlyAStartFails) {
    threads.limit = 1;
    EXPECT_TRUE(commands.initialize_capture());
    EXPECT_EQ(commands.start_recording(true), fail("no thread"));
    EXPECT_EQ(commands.resume_recording(), RecordingState{});
    EXPECT_THAT(take_log(), testing::IsSupersetOf(
                                {"[capture] input listener deferred: no thread",
                                 "[capture] initialize_capture: listener not ready yet: no thread",
                                 "[capture] initialize_capture ok",
                                 "[capture] resume_recording rearm failed: no thread"}));

    threads.limit = 10;
    start();
    EXPECT_TRUE(click_is_captured(10, 10));
}

TEST_F(Recording, AStartThatCanHearNoClickFailsAndTheNextTriesTheHookAgain) {
    using platform::HookTrouble;
    testing::internal::CaptureStderr();
    const std::pair<HookTrouble, std::string> troubles[] = {
        {HookTrouble::wayland_session, "wayland-session"},
        {HookTrouble::no_record_extension, "no-record-extension"},
        {HookTrouble::unavailable, "unavailable"},
    };
    for (const auto& [trouble, code] : troubles) {
        hook.set_failure(platform::HookFailure{trouble, "no hook"});
        const auto refusal = fmt::format("clicks cannot be recorded ({}): no hook", code);
        EXPECT_EQ(commands.start_recording(true), fail(refusal));
        EXPECT_THAT(take_log(),
                    testing::AllOf(Contains("[capture] start_recording refused: " + refusal),
                                   Not(Contains(MatchesRegex("tell .*|.* bar.*|"
                                                             ".* main|update tray.*")))));
        EXPECT_EQ(commands.get_recording_state(), RecordingState{});
    }
    testing::internal::GetCapturedStderr();

    hook.set_failure(std::nullopt);
    start();
    EXPECT_TRUE(click_is_captured(10, 10));
}

TEST_F(Recording, AHookLostDuringACaptureEndsItAndTellsTheMainPageWhy) {
    state.on_deaf([this](const platform::HookFailure& failure) { commands.input_deaf(failure); });
    start();
    ASSERT_TRUE(click_is_captured(10, 10));
    ASSERT_TRUE(logs(".*emitted capture-event screenshot.*"));
    log.clear();

    testing::internal::CaptureStderr();
    hook.lose_hooks({platform::HookTrouble::lost, "the X server was lost"});
    const std::string reason = "clicks cannot be recorded (lost): the X server was lost";
    ASSERT_TRUE(logs(R"(hide bar)"));
    EXPECT_THAT(take_log(), testing::IsSupersetOf<std::string>(
                                {"tell main " + reason, "[capture] end_recording", "present main",
                                 "update tray true", "hide bar"}));
    EXPECT_EQ(commands.get_recording_state(), (RecordingState{false, false, 1}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Input listener error: \"the X server was lost\""));

    // The display is back, and so is the hook.
    ASSERT_TRUE(commands.start_recording(true));
    ASSERT_TRUE(hooks(2, 1));
    EXPECT_TRUE(click_is_captured(20, 20));
}

TEST_F(Recording, NewsOfALostHookThatCameBeforeAStartDoesNotEndTheCaptureThatTriedAgain) {
    std::mutex mutex;
    std::optional<platform::HookFailure> posted;
    state.on_deaf([&](const platform::HookFailure& failure) {
        const std::scoped_lock lock(mutex);
        posted = failure;
    });
    const auto news = [&] {
        const std::scoped_lock lock(mutex);
        return posted;
    };
    start();
    testing::internal::CaptureStderr();
    hook.lose_hooks({platform::HookTrouble::lost, "the X server was lost"});
    ASSERT_TRUE(eventually([&] { return news().has_value(); }));
    testing::internal::GetCapturedStderr();

    ASSERT_TRUE(commands.start_recording(true));
    commands.input_deaf(*news());
    EXPECT_THAT(take_log(), AllOf(Not(Contains("[capture] end_recording")),
                                  Contains(HasSubstr("but a newer one listens"))));
    ASSERT_TRUE(hooks(2, 1));
    EXPECT_TRUE(click_is_captured(20, 20));
    EXPECT_EQ(commands.get_recording_state(), (RecordingState{true, false, 1}));
}

TEST_F(Recording, OnlyTheNewestPressIsTakenBackForTheTrayOrALateOneDropped) {
    using std::chrono::steady_clock;
    const auto withdrawn = [&] { return events.payloads("capture-event-withdrawn"); };
    const auto newest_id = [&] { return events.payloads("capture-event").back()["id"]; };
    const auto menu = [] {
        return ClickWithdrawal{.since = steady_clock::now() - 500ms, .buttons = {"right"}};
    };
    start();
    ASSERT_TRUE(click_is_captured(10, 10));
    const auto first = newest_id();
    ASSERT_TRUE(click_is_captured(100, 100, MouseButton::right));
    state.withdraw_clicks(menu());
    ASSERT_TRUE(eventually([&] { return withdrawn().size() == 1; }));
    EXPECT_EQ(withdrawn().back(), newest_id());
    EXPECT_EQ(commands.get_recording_state()->event_count, 1);

    // A press that was dropped made no step, and the one before it is another's.
    ASSERT_TRUE(commands.pause_recording());
    hook.click(400, 400, MouseButton::right);
    ASSERT_TRUE(logs(R"(.*click ignored \(paused\).*)"));
    state.withdraw_clicks(menu());
    ASSERT_TRUE(commands.resume_recording());

    // A panel that says where it was clicked names only a press there.
    ASSERT_TRUE(click_is_captured(600, 600));
    state.withdraw_clicks({.buttons = {"left"}, .near = {{900, 900}}});
    ASSERT_TRUE(click_is_captured(650, 650));
    state.withdraw_clicks({.buttons = {"left"}, .near = {{662, 640}}});
    ASSERT_TRUE(eventually([&] { return withdrawn().size() == 2; }));
    EXPECT_EQ(withdrawn().back(), newest_id());
    EXPECT_THAT(withdrawn(), Not(Contains(first)));
    EXPECT_EQ(commands.get_recording_state()->event_count, 2);

    // A panel may answer before the hook reports the press: that press never becomes a step, and
    // the user's press before it stays one.
    ASSERT_TRUE(click_is_captured(700, 700));
    state.withdraw_clicks(menu());
    hook.click(705, 700, MouseButton::right);
    ASSERT_TRUE(logs(R"(\[capture\] click ignored \(own tray\) x=705 y=700)"));
    ASSERT_TRUE(click_is_captured(800, 800, MouseButton::right));
    EXPECT_EQ(withdrawn().size(), 2);
    EXPECT_EQ(commands.get_recording_state()->event_count, 4);
}

TEST_F(Recording, AFailedScreenshotIsReportedAndLaterClicksWork) {
    screen.capture_outcome = fail("refused");
    start();
    hook.click(10, 10);
    ASSERT_TRUE(eventually([&] { return events.count("capture-error") > 0; }));

    screen.capture_outcome = {};
    EXPECT_TRUE(click_is_captured(50, 50));

    const std::string text = "Screen capture failed (grant Screen Recording permission): refused";
    const auto pending = events.payloads("capture-event").front();
    EXPECT_THAT(events.payloads("capture-error"),
                ElementsAre(Json{{"message", text}, {"id", pending["id"]}}));
    EXPECT_THAT(take_log(), Contains("[capture] click handle failed: " + text));
    EXPECT_EQ(commands.get_recording_state()->event_count, 2);
}

TEST_F(Recording, TheMainThreadCanEndACaptureWhileTheWorkerWaitsForIt) {
    struct WaitingWindows : fakes::FakeAppWindows {
        bool main_concealed() override {
            asked = true;
            return eventually([this] { return answered.load(); });
        }
        std::atomic<bool> asked = false;
        std::atomic<bool> answered = false;
    } waiting;
    CaptureState capture(hook, screen, waiting, events, threads, log);
    ASSERT_TRUE(capture.start() && hooks(1, 1));
    hook.click(10, 10);
    ASSERT_TRUE(eventually([&] { return waiting.asked.load(); }));

    EXPECT_EQ(capture.stop(), RecordingState{});
    EXPECT_EQ(events.count("capture-event"), 0);
    waiting.answered = true;
}

} // namespace
} // namespace quillora::capture
