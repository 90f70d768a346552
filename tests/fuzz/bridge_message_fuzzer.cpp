/*
 * Sends arbitrary bytes through a real bridge as a message from the main window's page, and checks
 * the replies. The bridge gets two command tables: one with a command that must not run, as the
 * authority is given no permission for it, and one with an echo.
 */
#include "fakes/fake_main_loop.h"
#include "fuzzing.h"
#include "shell/bridge.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fakes::FakeMainLoop loop;
    shell::MainThread main_thread(loop);
    const shell::ManagedState state;
    ThreadGroup workers;
    const auto authority = *shell::PermissionAuthority::resolve({.windows{"main"}});

    shell::CommandTable shell_commands(state, workers);
    shell_commands.add_sync("process/exit", {},
                            [] { fuzz::require(false, "only a granted command runs"); });
    shell::CommandTable commands(state, workers);
    // Four parameters of different types, two of them optional, so that several conversions are
    // exercised.
    commands.add_sync(
        "echo", {"text", "flag", "id", "payload"},
        [](const std::string& text, std::optional<bool>, std::uint64_t,
           const std::optional<Json>& payload) { return to_json_text(payload.value_or(text)); });
    shell::Bridge bridge(authority, "app://localhost", main_thread, shell_commands,
                         [&](shell::CommandCall& call) { return commands.dispatch(call); });

    int replies = 0;
    bridge.receive({"main", "app://localhost/"}, text_of({data, size}), [&](const auto& reply) {
        ++replies;
        fuzz::require(parse_json(reply).has_value(), "a reply is JSON");
    });
    // The loop is never turned, so the reply has to come before `receive` returns.
    fuzz::require(replies == 1, "every message gets one reply");
    return 0;
}
