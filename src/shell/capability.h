#pragma once

#include "support/result.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::shell {

/// Opens the bridge to the application's own pages in some windows.
struct Capability {
    std::string identifier;
    std::vector<std::string> windows;
    /// Each stands for some of the shell's own commands.
    std::vector<std::string> permissions;
};

/// A capability with its permissions resolved to commands.
class PermissionAuthority {
public:
    /// Fails on a permission that the shell does not know.
    static Result<PermissionAuthority> resolve(const Capability& capability);

    bool admits_window(std::string_view label) const { return windows_.contains(label); }
    bool grants_command(std::string_view command) const { return commands_.contains(command); }

private:
    std::set<std::string, std::less<>> windows_;
    std::set<std::string_view> commands_;
};

} // namespace quillora::shell
