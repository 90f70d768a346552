#pragma once

#include "platform/window_system.h"
#include "shell/capability.h"
#include "shell/command_table.h"
#include "shell/main_thread.h"

#include <string>
#include <string_view>

namespace quillora::shell {

/// Whether the URL is the origin itself or lies below it.
bool is_within_origin(std::string_view url, std::string_view origin);

/// The door from the pages to native code: it checks who is calling, decodes the call and carries
/// the answer back.
///
/// A call is `{"command": name, "args": {...}}`.
/// Its reply is `{"value": ...}` or `{"error": text}`.
class Bridge {
public:
    /// Room for the largest request body that the API proxy takes, in base64.
    static constexpr std::size_t kMaxMessageSize = 46 * 1024 * 1024;

    struct Sender {
        std::string_view window;
        std::string_view page_url;
    };

    Bridge(const PermissionAuthority& authority, std::string page_origin, MainThread& main_thread,
           const CommandTable& shell_commands, CommandHandler app_commands);

    void receive(Sender sender, std::string_view message, platform::PageHost::Reply reply);

private:
    Result<> decode(Sender sender, std::string_view message, CommandCall& call) const;
    Result<> dispatch(CommandCall& call) const;

    const PermissionAuthority& authority_;
    std::string page_origin_;
    MainThread& main_thread_;
    const CommandTable& shell_commands_;
    CommandHandler app_commands_;
};

} // namespace quillora::shell
