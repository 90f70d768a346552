#include "permissions/permission_status.h"

#include "permissions/microphone_consent.h"

namespace quillora::permissions {

void to_json(Json& json, const PermissionStatus& status) {
    json = {{"platform", status.platform},
            {"screen_recording", status.screen_recording},
            {"microphone", status.microphone},
            {"accessibility", status.accessibility}};
}

PermissionStatus read_permission_status(const platform::Privacy& privacy) {
    // Reading the screen and observing the pointer need no grant.
    return {.platform = privacy.platform_name(),
            .screen_recording = true,
            .microphone = read_microphone_consent(privacy),
            .accessibility = true};
}

} // namespace quillora::permissions
