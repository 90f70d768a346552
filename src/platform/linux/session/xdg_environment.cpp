/*
 * Reads the environment through GLib, keeping a variable set to nothing apart from an unset one.
 */
#include "platform/linux/session/xdg_environment.h"

#include <glib.h>

namespace quillora::platform {

std::optional<std::string> XdgEnvironment::variable(const std::string& name) const {
    const char* value = g_getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::filesystem::path> XdgEnvironment::local_app_data() const {
    // GLib's directory fills in, so the optional returned is not empty.
    return variable("LOCALAPPDATA").value_or(g_get_user_data_dir());
}

} // namespace quillora::platform
