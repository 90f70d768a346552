/*
 * Assembles the configuration that the desktop shell starts from: two windows, the permissions of
 * their pages, the link scheme, the updater and the embedded assets. The permission set is
 * resolved first, and only when that succeeds is the rest filled in from the build settings, so a
 * caller gets either a whole configuration or the error. The window labels tie the parts together,
 * as the capability grants its rights to the same labels that the declarations carry.
 */
#include "config/app_context.h"

#include "support/identity.h"

namespace quillora::config {
namespace {

constexpr auto kProductName = "Quillora Desktop";

// Starts hidden and without focus, so it appears only once something shows it. Without decorations
// there is no title bar to drag it by; the page can use the start-dragging permission granted
// below instead.
shell::WindowDeclaration floating_bar_declaration() {
    return {
        .label = kFloatingBarLabel,
        .page = "floating.html",
        .settings{
            .title = "Quillora Capture",
            .size = kFloatingBarSize,
            .resizable = false,
            .focused = false,
            .visible = false,
            .decorated = false,
            .transparent = true,
            .always_on_top = true,
            .skip_taskbar = true,
            .shadow = false,
            .accept_first_click = true,
        },
    };
}

// One capability names both labels, so a permission added here is granted to both windows.
shell::Capability app_windows_capability() {
    return {
        .identifier = "app-windows",
        .windows{kMainLabel, kFloatingBarLabel},
        .permissions{
            "core:default",
            "core:window:default",
            "core:window:allow-show",
            "core:window:allow-hide",
            "core:window:allow-set-focus",
            "core:window:allow-start-dragging",
            "core:window:allow-is-visible",
            "opener:default",
            "updater:default",
            "process:allow-restart",
            "deep-link:default",
        },
    };
}

} // namespace

shell::WindowDeclaration main_window_declaration() {
    return {
        .label = kMainLabel,
        .page = "index.html",
        .settings{
            .title = kProductName,
            .size{900, 720},
            .min_size = platform::LogicalSize{640, 480},
            .centered = true,
            .theme = platform::Theme::light,
        },
    };
}

Result<shell::ApplicationConfig> build_app_context(shell::EmbeddedAssetTable assets,
                                                   const BuildSettings& settings) {
    auto authority = shell::PermissionAuthority::resolve(app_windows_capability());
    if (!authority) return fail(authority.error());

    // The endpoint is joined with + and not formatted, so the double braces around "target" reach
    // the updater as written. An icon that cannot be read becomes empty bytes and does not fail
    // the build of the configuration.
    return shell::ApplicationConfig{
        .product_name = kProductName,
        .package_name = "quillora-desktop",
        .version = settings.version,
        .identifier = kApplicationId,
        .windows{main_window_declaration(), floating_bar_declaration()},
        .deep_link{.schemes{kUrlScheme}},
        .updater{
            .endpoints{settings.update_origin + "/desktop/updates/{{target}}/latest.json"},
            .pubkey = settings.update_public_key,
        },
        .assets = assets,
        .default_window_icon = assets.read("/assets/icon.png").value_or(Bytes()),
        .authority = std::move(*authority),
    };
}

} // namespace quillora::config
