#pragma once

#include "platform/privacy.h"
#include "support/json.h"

#include <string>

namespace quillora::permissions {

struct PermissionStatus {
    std::string platform;
    bool screen_recording = false;
    std::string microphone;
    bool accessibility = false;
};

void to_json(Json& json, const PermissionStatus& status);

PermissionStatus read_permission_status(const platform::Privacy& privacy);

} // namespace quillora::permissions
