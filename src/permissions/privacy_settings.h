#pragma once

#include "platform/privacy.h"
#include "support/result.h"

#include <string_view>

namespace quillora::permissions {

/// "microphone" is the only pane.
Result<> open_privacy_settings(platform::Privacy& privacy, std::string_view pane);

} // namespace quillora::permissions
