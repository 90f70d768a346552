#include "platform/linux/x11/x11_input_hook.h"
#include "platform/linux/x11/x11_screen.h"

#include "fakes/fake_environment.h"
#include "x11_user.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>

namespace quillora::platform {
namespace {

using testing::HasSubstr;
using testing::Pair;

/// An X server with the given options, which is the display for as long as it lives.
class SpareServer {
public:
    explicit SpareServer(const std::string& options)
        : output_(popen(
              ("echo $$; exec Xvfb -displayfd 1 -nolisten tcp -nolisten unix -noreset " + options)
                  .c_str(),
              "r")) {
        int display = 0;
        EXPECT_EQ(std::fscanf(output_.get(), "%d %d", &process_, &display), 2);
        setenv("DISPLAY", fmt::format(":{}", display).c_str(), 1);
    }

    ~SpareServer() {
        if (process_ > 0) kill(process_, SIGTERM);
        setenv("DISPLAY", previous_display_.c_str(), 1);
    }

private:
    std::string previous_display_ = std::getenv("DISPLAY");
    Handle<std::FILE, pclose> output_;
    pid_t process_ = 0;
};

struct OtherServers : testing::Test {
    /// As in the application, where the toolkit does it.
    OtherServers() { std::signal(SIGPIPE, SIG_IGN); }

    /// The trouble and its text; no text when the hook did not fail.
    std::pair<HookTrouble, std::string> listen_error(std::function<void()> on_installed = [] {
        ADD_FAILURE();
    }) {
        const auto outcome = hook.listen({std::move(on_installed), [](const InputEvent&) {}}, {});
        if (outcome) return {};
        return {outcome.error().trouble, outcome.error().text};
    }

    fakes::FakeEnvironment environment;
    X11InputHook hook{environment};
    X11Screen screen{[] { return 1.0; }};
};

TEST_F(OtherServers, ThePictureIsTheSameWithoutSharedMemoryOrRandrAndAtOtherDepths) {
    for (const auto* options :
         {"x24", "x24 -extension MIT-SHM", "x24 -extension RANDR", "x16", "x30"}) {
        SCOPED_TRACE(options);
        const SpareServer server(std::string("-screen 0 64x48") + options);
        X11User user;
        user.paint({0, 0, 64, 48}, 0xFF8000);
        user.paint({12, 21, 1, 1}, 0x0000FF);
        X11Screen spare([] { return 1.0; });

        EXPECT_EQ(spare.monitors().value().at(0).bounds, (Rect{0, 0, 64, 48}));
        EXPECT_FALSE(spare.capture({60, 0, 5, 1}));
        EXPECT_FALSE(spare.capture({65'536, 0, 1, 1}));

        const auto pixels = spare.capture({10, 20, 3, 2}).value().bytes;
        ASSERT_EQ(pixels.size(), 24);
        const auto half = testing::AllOf(testing::Ge(0x7C), testing::Le(0x84));
        EXPECT_THAT(Bytes(&pixels[16], &pixels[23]),
                    testing::ElementsAre(0, half, 0xFF, testing::_, 0xFF, 0, 0));
    }
}

TEST_F(OtherServers, ALostServerIsAnErrorAndTheScreenConnectsAgain) {
    std::optional<SpareServer> server(std::in_place, "-screen 0 64x48x24");
    ASSERT_TRUE(screen.capture({0, 0, 64, 48}));

    EXPECT_THAT(listen_error([&] { server.reset(); }),
                Pair(HookTrouble::lost, HasSubstr("was lost")));
    EXPECT_FALSE(screen.capture({0, 0, 64, 48}));

    server.emplace("-screen 0 80x60x24");
    EXPECT_TRUE(screen.capture({0, 0, 80, 60}));
}

TEST_F(OtherServers, TheHookSaysWhyItCannotObserveClicks) {
    const SpareServer server("-extension RECORD");
    EXPECT_THAT(listen_error(),
                Pair(HookTrouble::no_record_extension, HasSubstr("no RECORD extension")));

    setenv("DISPLAY", "", 1);
    EXPECT_THAT(listen_error(), Pair(HookTrouble::unavailable, HasSubstr("cannot connect")));
    EXPECT_FALSE(screen.monitors());

    environment.variables = {{"XDG_SESSION_TYPE", "wayland"}};
    EXPECT_THAT(listen_error(), Pair(HookTrouble::wayland_session, HasSubstr("Wayland session")));
    environment.variables = {{"WAYLAND_DISPLAY", "wayland-0"}};
    EXPECT_THAT(listen_error(), Pair(HookTrouble::wayland_session, HasSubstr("Wayland session")));
}

} // namespace
} // namespace quillora::platform
