/*
 * Drives a Bridge the way a web page would: JSON text goes in with a sender, and JSON text with a
 * value or an error comes back. The fixture wires the bridge to a fake main loop, a worker group
 * and two command tables. Tests register commands in the second table, which the bridge reaches
 * through a callback. Replies to synchronous commands are there when send returns, while those of
 * workers arrive only as the loop is turned.
 */
#include "shell/bridge.h"

#include "fakes/error_of.h"
#include "fakes/eventually.h"
#include "fakes/fake_main_loop.h"

#include <gmock/gmock.h>

#include <future>

namespace quillora::shell {
namespace {

using testing::StartsWith;

constexpr Bridge::Sender kOwnPage{"main", "app://localhost/index.html"};
constexpr auto kSecretCall = R"({"command":"secret"})";

class BridgeTest : public testing::Test {
protected:
    BridgeTest() {
        commands.add_sync("secret", {}, [] { return "token"; });
    }
    // Commands on workers use the tables and the state, and members declared after the worker
    // group are destroyed before it. Waiting here lets them finish while every member still
    // exists.
    ~BridgeTest() override { workers.wait(); }

    /// The text is filled in when the reply arrives.
    std::shared_ptr<std::string> send(std::string_view message, Bridge::Sender sender = kOwnPage) {
        // The callback shares ownership of the string, so a reply that comes after the caller
        // dropped its pointer still has somewhere to go.
        auto reply = std::make_shared<std::string>();
        bridge.receive(sender, message, [this, reply](const std::string& text) {
            EXPECT_TRUE(loop.is_main_thread());
            *reply = text;
        });
        return reply;
    }

    fakes::FakeMainLoop loop;
    MainThread main_thread{loop};
    ManagedState state;
    ThreadGroup workers;
    CommandTable shell_commands{state, workers};
    CommandTable commands{state, workers};
    PermissionAuthority authority = *PermissionAuthority::resolve({.windows{"main"}});
    Bridge bridge{authority, "app://localhost", main_thread, shell_commands,
                  [this](CommandCall& call) { return commands.dispatch(call); }};
};

TEST_F(BridgeTest, AnswersOnlyTheApplicationsOwnPagesInItsOwnWindows) {
    EXPECT_EQ(*send(kSecretCall), R"({"value":"token"})");

    const Bridge::Sender strangers[] = {
        {"screenshot-viewer-1", "app://localhost/index.html"},
        {"main", "https://example.test/"},
        {"main", "app://localhost.example.test/"},
        {"main", "app://localhost@example.test/"},
        {"main", "about:blank"},
    };
    for (const auto& stranger : strangers) {
        EXPECT_EQ(*send(kSecretCall, stranger), R"({"error":"This page may not call commands"})");
    }
}

TEST_F(BridgeTest, AMalformedMessageGetsAnErrorAndTheNextOneAnAnswer) {
    // The fifth lacks its closing brace. The sixth nests 100,000 arrays, which a reader that
    // recurses without a limit would pay for in stack. The last is well-formed JSON of more than
    // 50 million bytes.
    const std::string messages[] = {
        "",
        "[object Object]",
        "[]",
        R"({"command":7})",
        R"({"command":"secret")",
        R"({"command":"secret","args":)" + std::string(100'000, '['),
        R"({"command":"secret","args":")" + std::string(50'000'000, 'x') + R"("})",
    };
    for (const auto& message : messages) {
        EXPECT_THAT(*send(message), StartsWith(R"({"error":"Invalid bridge message: )"));
    }
    EXPECT_EQ(*send(kSecretCall), R"({"value":"token"})");
}

TEST_F(BridgeTest, AHalfOfASurrogatePairCostsOnlyItselfAndNotTheMessage) {
    commands.add_sync("echo", {"text"}, [](const std::string& text) { return text; });
    EXPECT_EQ(*send(R"({"command":"echo","args":{"text":"a\ud800b\ud83d\ude00"}})"),
              R"({"value":"a�b😀"})");
}

TEST_F(BridgeTest, AWaitingCommandHoldsUpNeitherTheMainThreadNorAnotherWorker) {
    std::promise<void> released;
    // This body blocks until another command sets the promise, so the test can end only if the
    // main thread stays free and a second worker runs the release.
    commands.add_async("wait", {}, [&] { released.get_future().wait(); });
    commands.add_async("release", {}, [&] { released.set_value(); });

    const auto waiting = send(R"({"command":"wait"})");
    EXPECT_EQ(*send(kSecretCall), R"({"value":"token"})");
    send(R"({"command":"release"})");
    EXPECT_TRUE(fakes::eventually([&] {
        // The worker's reply is delivered on the main thread, which here is the test's own, so the
        // loop has to be turned between looks at the text.
        loop.turn();
        return *waiting == R"({"value":null})";
    }));
}

TEST_F(BridgeTest, MissingStateAndAThrowingBodyAreErrorsOfTheCall) {
    commands.add_sync("count", {"handle"}, [](int& count) { return ++count; });
    // The return type is spelled out because a body that only throws would be deduced to return
    // void.
    commands.add_sync("throw", {}, []() -> bool { throw std::runtime_error("broken"); });

    EXPECT_EQ(*send(R"({"command":"throw"})"), R"({"error":"command throw failed: broken"})");
    EXPECT_EQ(*send(R"({"command":"count"})"),
              R"({"error":"state not managed for field `handle` on command `count`"})");

    // The second object of the same type does not replace the first: the count goes from 1 to 2,
    // where a replacement would have given 51.
    state.manage(std::make_shared<int>(1));
    state.manage(std::make_shared<int>(50));
    EXPECT_EQ(*send(R"({"command":"count"})"), R"({"value":2})");
}

TEST(Capability, AMisspeltPermissionIsNotSilentlyIgnored) {
    EXPECT_EQ(fakes::error_of(PermissionAuthority::resolve({"ours", {}, {"core:defualt"}})),
              "capability ours names the unknown permission core:defualt");
}

} // namespace
} // namespace quillora::shell
