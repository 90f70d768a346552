#include "permissions/privacy_settings.h"

namespace quillora::permissions {

Result<> open_privacy_settings(platform::Privacy& privacy, std::string_view pane) {
    if (pane != "microphone") return fail("Unknown privacy pane: {}", pane);
    return privacy.open_microphone_settings();
}

} // namespace quillora::permissions
