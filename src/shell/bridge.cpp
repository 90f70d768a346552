#include "shell/bridge.h"

namespace quillora::shell {
namespace {

std::string encode_reply(const Result<Json>& outcome) {
    return outcome ? R"({"value":)" + to_json_text(*outcome) + '}'
                   : R"({"error":)" + to_json_text(outcome.error()) + '}';
}

} // namespace

bool is_within_origin(std::string_view url, std::string_view origin) {
    return url.starts_with(origin) && (url.size() == origin.size() || url[origin.size()] == '/');
}

Bridge::Bridge(const PermissionAuthority& authority, std::string page_origin,
               MainThread& main_thread, const CommandTable& shell_commands,
               CommandHandler app_commands)
    : authority_(authority),
      page_origin_(std::move(page_origin)),
      main_thread_(main_thread),
      shell_commands_(shell_commands),
      app_commands_(std::move(app_commands)) {}

void Bridge::receive(Sender sender, std::string_view message, platform::PageHost::Reply reply) {
    CommandCall call{.window = std::string(sender.window)};
    // The reply is moved on, never copied: the web view's objects in it must end on the main
    // thread. A call is answered once; a second answer finds the reply gone and is dropped.
    call.answer = [this, reply = std::move(reply)](const Result<Json>& outcome) mutable {
        if (!reply) return;
        main_thread_.run(
            [reply = std::exchange(reply, {}), text = encode_reply(outcome)] { reply(text); });
    };
    const auto taken = decode(sender, message, call).and_then([&] { return dispatch(call); });
    if (!taken) call.answer(fail(taken.error()));
}

Result<> Bridge::decode(Sender sender, std::string_view message, CommandCall& call) const {
    if (!authority_.admits_window(sender.window) ||
        !is_within_origin(sender.page_url, page_origin_)) {
        return fail("This page may not call commands");
    }
    if (message.size() > kMaxMessageSize) return fail("Invalid bridge message: too large");

    auto decoded = parse_json_replacing_half_pairs(message);
    if (!decoded) return fail("Invalid bridge message: {}", decoded.error());
    const auto* name = find_member(*decoded, "command");
    if (!name || !name->is_string()) return fail("Invalid bridge message: no command name");

    call.name = name->get<std::string>();
    auto& arguments = (*decoded)["args"];
    call.arguments = arguments.is_null() ? Json::object() : std::move(arguments);
    return {};
}

Result<> Bridge::dispatch(CommandCall& call) const {
    if (shell_commands_.contains(call.name) && !authority_.grants_command(call.name)) {
        return fail("Command {} not allowed", call.name);
    }
    if (shell_commands_.dispatch(call) || app_commands_(call)) return {};
    return fail("Command {} not found", call.name);
}

} // namespace quillora::shell
