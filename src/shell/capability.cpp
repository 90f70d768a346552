#include "shell/capability.h"

#include <map>

namespace quillora::shell {

Result<PermissionAuthority> PermissionAuthority::resolve(const Capability& capability) {
    const std::map<std::string_view, std::vector<std::string_view>> manifest{
        {"core:default",
         {"app/version", "event/listen", "event/unlisten", "event/emit", "event/emit_to"}},
        {"core:window:default", {"window/is_visible"}},
        {"core:window:allow-show", {"window/show"}},
        {"core:window:allow-hide", {"window/hide"}},
        {"core:window:allow-set-focus", {"window/set_focus"}},
        {"core:window:allow-start-dragging", {"window/start_dragging"}},
        {"core:window:allow-is-visible", {"window/is_visible"}},
        {"deep-link:default", {"deep_link/get_current"}},
        {"opener:default", {"opener/open_url"}},
        {"process:allow-exit", {"process/exit"}},
        {"process:allow-restart", {"process/restart"}},
        {"updater:default", {"updater/check", "updater/download_and_install", "updater/release"}},
    };

    PermissionAuthority authority;
    authority.windows_.insert(capability.windows.begin(), capability.windows.end());
    for (const auto& permission : capability.permissions) {
        const auto entry = manifest.find(permission);
        if (entry == manifest.end()) {
            return fail("capability {} names the unknown permission {}", capability.identifier,
                        permission);
        }
        authority.commands_.insert(entry->second.begin(), entry->second.end());
    }
    return authority;
}

} // namespace quillora::shell
