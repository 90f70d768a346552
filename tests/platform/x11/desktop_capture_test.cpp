#include "capture/capture_state.h"
#include "platform/linux/x11/x11_input_hook.h"
#include "platform/linux/x11/x11_screen.h"

#include "fakes/eventually.h"
#include "fakes/fake_capture_surroundings.h"
#include "fakes/fake_environment.h"
#include "support/base64.h"
#include "support/text.h"
#include "x11_user.h"

#include <gmock/gmock.h>
#include <turbojpeg.h>

#include <filesystem>
#include <set>

namespace quillora::platform {
namespace {

using fakes::eventually;

constexpr std::uint32_t kOrange = 0xE08020;
constexpr std::uint32_t kBlue = 0x1040D0;
constexpr std::uint32_t kGreen = 0x20A040;

struct Picture {
    explicit Picture(const std::string& data_url) {
        const auto jpeg = decode_base64(data_url.substr(data_url.find(',') + 1)).value();
        const Handle<void, tjDestroy> decoder(tjInitDecompress());
        int ignored = 0;
        EXPECT_EQ(tjDecompressHeader3(decoder.get(), jpeg.data(), jpeg.size(), &width, &height,
                                      &ignored, &ignored),
                  0);
        rgb.resize(3 * width * height);
        EXPECT_EQ(tjDecompress2(decoder.get(), jpeg.data(), jpeg.size(), rgb.data(), width, 0,
                                height, TJPF_RGB, 0),
                  0);
    }

    bool shows(int x, int y, std::uint32_t colour) const {
        constexpr int kJpegError = 6;
        const auto near = [&](int channel, int shift) {
            const int wanted = static_cast<int>(colour >> shift & 0xFF);
            return std::abs(rgb.at(3 * (y * width + x) + channel) - wanted) <= kJpegError;
        };
        return near(0, 16) && near(1, 8) && near(2, 0);
    }

    int width = 0;
    int height = 0;
    Bytes rgb;
};

/// The real hook, with a way to know when the first listener is in place.
struct ObservedHook : X11InputHook {
    using X11InputHook::X11InputHook;

    tl::expected<void, HookFailure> listen(const Callbacks& callbacks,
                                           const std::stop_token& stop) override {
        const auto on_installed = [&] {
            callbacks.on_installed();
            installed = true;
        };
        return X11InputHook::listen({on_installed, callbacks.on_event}, stop);
    }

    std::atomic<bool> installed = false;
};

std::ptrdiff_t entries_of(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

struct DesktopCapture : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(std::getenv("PRIVATE_DESKTOP")) << "run this through tools/private-desktop";
        paint({0, 0, 1920, 1080}, kOrange);
        ASSERT_TRUE(state.start());
        ASSERT_TRUE(eventually([&] { return hook.installed.load(); }));
    }

    void TearDown() override {
        for (const auto& name : monitors) {
            xrandr("--delmonitor " + name);
        }
    }

    /// Waits for the compositor to show it.
    void paint(const Rect& area, std::uint32_t colour) {
        user.paint(area, colour);
        X11Screen observer([] { return 1.0; });
        ASSERT_TRUE(eventually([&] {
            const auto pixel = observer.capture({area.x, area.y, 1, 1}).value().bytes;
            return std::uint32_t(pixel[2] << 16 | pixel[1] << 8 | pixel[0]) == colour;
        }));
    }

    static void xrandr(const std::string& arguments) {
        ASSERT_EQ(std::system(("xrandr " + arguments + " >/dev/null").c_str()), 0);
    }

    /// A monitor on the output "screen" replaces the one that covers the whole screen.
    void set_monitor(const std::string& name, const Rect& area, const std::string& output) {
        if (!monitors.insert(name).second) xrandr("--delmonitor " + name);
        xrandr(fmt::format("--setmonitor {} {}/1x{}/1+{}+{} {}", name, area.width, area.height,
                           area.x, area.y, output));
    }

    /// Returns the event with the screenshot, after checking that the click gave just its two.
    Json capture_click(int x, int y, std::initializer_list<std::uint8_t> buttons = {1}) {
        user.click(x, y, buttons);
        expected_events += 2;
        EXPECT_TRUE(eventually([&] { return events.count("capture-event") >= expected_events; }));
        const auto all = events.payloads("capture-event");
        EXPECT_EQ(all.size(), expected_events);
        auto without_screenshot = all.at(expected_events - 1);
        EXPECT_EQ(without_screenshot.erase("screenshot"), 1);
        EXPECT_EQ(without_screenshot, all.at(expected_events - 2));
        return all.back();
    }

    static std::string geometry_of(const Json& event) {
        return fmt::format(
            "{},{} of {}x{} at {}", event["position"]["x"].get<double>(),
            event["position"]["y"].get<double>(), event["viewport"]["width"].get<int>(),
            event["viewport"]["height"].get<int>(), event["device_pixel_ratio"].get<double>());
    }

    bool logs(std::string_view part) {
        return eventually([&] {
            return std::ranges::any_of(log.lines(),
                                       [&](const auto& line) { return contains(line, part); });
        });
    }

    X11User user;
    std::set<std::string> monitors;
    std::size_t expected_events = 0;
    std::atomic<double> scale = 1.0;

    fakes::FakeEnvironment environment;
    ObservedHook hook{environment};
    X11Screen screen{[this] { return scale.load(); }};
    fakes::FakeAppWindows windows;
    fakes::FakeEventEmitter events;
    AppLogStore log;
    ThreadGroup threads;
    capture::CaptureState state{hook, screen, windows, events, threads, log};
};

TEST_F(DesktopCapture, EachButtonGivesTwoEventsAndAPictureOfTheScreenAsItIsThen) {
    const auto left = capture_click(700, 500);
    EXPECT_EQ(left["description"], "Click (left)");
    EXPECT_EQ(geometry_of(left), "700,500 of 1920x1080 at 1");
    EXPECT_TRUE(Picture(left["screenshot"]).shows(1919, 1079, kOrange));

    paint({1600, 800, 320, 280}, kBlue);
    const auto right = capture_click(0, 1079, {3});
    EXPECT_EQ(right["description"], "Click (right)");
    EXPECT_NE(right["id"], left["id"]);
    const Picture picture(right["screenshot"]);
    EXPECT_TRUE(picture.shows(1919, 1079, kBlue) && picture.shows(1590, 1079, kOrange));

    EXPECT_EQ(capture_click(5, 5, {2})["description"], "Click (middle)");
    EXPECT_EQ(capture_click(5, 5, {8})["description"], "Click (unknown(8))");
}

TEST_F(DesktopCapture, OnASecondMonitorEverythingIsInItsPhysicalPixelsAtAnyScale) {
    set_monitor("first", {0, 0, 1200, 1080}, "screen");
    set_monitor("second", {1200, 200, 715, 601}, "none");
    paint({1200, 200, 715, 601}, kBlue);
    paint({1264, 264, 64, 64}, kGreen);

    for (const int factor : {1, 2}) {
        scale = factor;
        const auto second = capture_click(1296, 296);
        EXPECT_EQ(geometry_of(second), fmt::format("96,96 of 715x601 at {}", factor));
        const Picture picture(second["screenshot"]);
        EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(715, 601));
        EXPECT_TRUE(picture.shows(96, 96, kGreen));
        EXPECT_TRUE(picture.shows(0, 0, kBlue) && picture.shows(714, 600, kBlue));

        const auto first = capture_click(1199, 296);
        EXPECT_EQ(geometry_of(first), fmt::format("1199,296 of 1200x1080 at {}", factor));
        EXPECT_TRUE(Picture(first["screenshot"]).shows(1199, 1079, kOrange));
    }
}

TEST_F(DesktopCapture, TheWheelKeysRepeatsPausesAndOurOwnWindowsGiveNothing) {
    windows.show("capture-float", {770, 968, 380, 72});
    windows.show("main", {510, 180, 900, 720});

    ASSERT_TRUE(state.pause());
    user.click(10, 10);
    ASSERT_TRUE(logs("(paused) x=10 y=10"));
    ASSERT_TRUE(state.resume());
    user.click(20, 20, {4, 5, 6, 7});
    user.type(38);
    user.click(770, 968);
    user.click(600, 300);
    EXPECT_EQ(geometry_of(capture_click(1150, 968, {1, 1})), "1150,968 of 1920x1080 at 1");
    EXPECT_TRUE(logs("(duplicate) x=1150 y=968"));

    windows.concealed = true;
    EXPECT_EQ(geometry_of(capture_click(600, 300)), "600,300 of 1920x1080 at 1");
}

TEST_F(DesktopCapture, SeventyFiveClicksAtTenASecondAllArriveInOrder) {
    constexpr int kClicks = 75;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < kClicks; ++i) {
        std::this_thread::sleep_until(began + i * std::chrono::milliseconds(100));
        user.click(20 * i, 50);
    }
    ASSERT_TRUE(eventually([&] { return events.count("capture-event") == 2 * kClicks; }));

    const auto all = events.payloads("capture-event");
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]["position"]["x"], 20 * (i / 2));
        EXPECT_EQ(all[i].contains("screenshot"), i % 2 == 1);
    }
    EXPECT_EQ(state.read_recording_state()->event_count, kClicks);
}

TEST_F(DesktopCapture, ResumesLoseNoClickAndLeaveNoThreadOrConnectionBehind) {
    set_monitor("small", {0, 0, 64, 64}, "screen");
    capture_click(0, 0);
    const auto threads_before = entries_of("/proc/self/task");
    const auto files_before = entries_of("/proc/self/fd");

    for (int i = 1; i <= 300; ++i) {
        ASSERT_TRUE(state.pause() && state.resume());
    }
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(state.resume());
        ASSERT_EQ(capture_click(20 * i, 0)["position"]["x"], 20 * i);
    }

    EXPECT_TRUE(eventually([&] {
        return entries_of("/proc/self/task") <= threads_before &&
               entries_of("/proc/self/fd") <= files_before;
    }));
    EXPECT_THAT(log.lines(), testing::Each(testing::Not(testing::HasSubstr("listener error"))));
}

TEST_F(DesktopCapture, MonitorsMayChangeDuringACaptureEvenToWhereNothingCanBeRead) {
    set_monitor("first", {0, 0, 640, 480}, "screen");
    EXPECT_EQ(geometry_of(capture_click(1000, 10)), "1000,10 of 640x480 at 1");

    set_monitor("second", {640, 0, 2000, 1080}, "none");
    user.click(1000, 100);
    ++expected_events;
    ASSERT_TRUE(eventually([&] { return events.count("capture-error") > 0; }));
    EXPECT_THAT(events.payloads("capture-error").front()["message"].get<std::string>(),
                testing::StartsWith("Screen capture failed"));

    set_monitor("second", {640, 0, 1280, 1080}, "none");
    const auto resized = capture_click(1000, 200);
    EXPECT_EQ(geometry_of(resized), "360,200 of 1280x1080 at 1");
    EXPECT_TRUE(Picture(resized["screenshot"]).shows(1279, 1079, kOrange));

    xrandr("--delmonitor " + monitors.extract("second").value());
    EXPECT_EQ(geometry_of(capture_click(1000, 300)), "1000,300 of 640x480 at 1");
}

} // namespace
} // namespace quillora::platform
