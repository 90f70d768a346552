#pragma once

#include "platform/privacy.h"
#include "support/app_log.h"

#include <string>

namespace quillora::permissions {

/// "denied" when the machine, the user or the user's rule for desktop programs says so, else
/// "granted".
std::string read_microphone_consent(const platform::Privacy& privacy);

/// The consent, or "unknown" when the probe breaks down. May block: not for the main thread.
std::string request_microphone_access(const platform::Privacy& privacy, AppLogStore& log);

} // namespace quillora::permissions
