#pragma once

#include "support/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::platform {

enum class Hive { local_machine, current_user };

inline constexpr std::string_view kMicrophoneConsentKey =
    R"(Software\Microsoft\Windows\CurrentVersion\CapabilityAccessManager\ConsentStore\microphone)";

/// What the system lets programs use, and where the user changes it.
class Privacy {
public:
    virtual ~Privacy() = default;

    /// The pages choose their advice about settings by this name.
    virtual std::string platform_name() const = 0;

    /// The text of the key's value "Value", in UTF-8; none when it cannot be read. Any thread.
    virtual std::optional<std::string> consent_value(Hive hive, std::string_view key) const = 0;

    virtual Result<> open_microphone_settings() = 0;
};

} // namespace quillora::platform
