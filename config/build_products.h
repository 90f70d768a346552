#pragma once

#include "shell/assets.h"

#include <string>

// The build writes the definitions of these two functions into each executable.

namespace quillora::config {

/// The values of build-settings.json that the native side uses, and the version.
struct BuildSettings {
    std::string version;
    std::string service_origin;
    std::string identity_origin;
    std::string update_origin;
    std::string update_public_key;
};

BuildSettings build_settings();

shell::EmbeddedAssetTable embedded_assets();

} // namespace quillora::config
