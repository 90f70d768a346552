#pragma once

#include "platform/window_system.h"
#include "shell/assets.h"
#include "shell/capability.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora::shell {

struct WindowDeclaration {
    std::string label;
    /// The asset path of one of the application's pages. None gives a blank page.
    std::optional<std::string> page;
    platform::WindowSettings settings;
};

struct DeepLinkConfig {
    std::vector<std::string> schemes;
};

struct UpdaterConfig {
    /// `{{target}}` stands for the platform's target name.
    std::vector<std::string> endpoints;
    /// The Base64 text of a minisign public-key file. Without one, nothing is ever installed.
    std::string pubkey;
};

/// What the shell is built from. Nothing in it changes while the program runs.
struct ApplicationConfig {
    std::string product_name;
    std::string package_name;
    std::string version;
    std::string identifier;
    std::vector<WindowDeclaration> windows;
    DeepLinkConfig deep_link;
    UpdaterConfig updater;
    EmbeddedAssetTable assets;
    /// A PNG file.
    Bytes default_window_icon;
    PermissionAuthority authority;
};

} // namespace quillora::shell
