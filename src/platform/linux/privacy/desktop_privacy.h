#pragma once

#include "platform/privacy.h"

namespace quillora::platform {

/// A Linux desktop has one consent value: the user's own microphone switch, where it offers one.
class DesktopPrivacy final : public Privacy {
public:
    std::string platform_name() const override { return "linux"; }
    std::optional<std::string> consent_value(Hive hive, std::string_view key) const override;
    Result<> open_microphone_settings() override;
};

} // namespace quillora::platform
