#pragma once

#include "platform/environment.h"

namespace quillora::platform {

class XdgEnvironment final : public Environment {
public:
    std::optional<std::string> variable(const std::string& name) const override;

    /// `LOCALAPPDATA` when it is set, else the XDG data home.
    std::optional<std::filesystem::path> local_app_data() const override;
};

} // namespace quillora::platform
