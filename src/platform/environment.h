#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillora::platform {

class Environment {
public:
    virtual ~Environment() = default;

    /// The variable's bytes as they are, which need not be UTF-8.
    virtual std::optional<std::string> variable(const std::string& name) const = 0;

    /// Where this user's programs keep data that stays on this machine.
    virtual std::optional<std::filesystem::path> local_app_data() const = 0;
};

} // namespace quillora::platform
