#include "platform/linux/session/gio_url_opener.h"

#include "platform/linux/glib/handles.h"

namespace quillora::platform {

Result<> GioUrlOpener::open_url(const std::string& url) {
    ErrorSlot error;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, error.out())) {
        return fail(error.message());
    }
    return {};
}

} // namespace quillora::platform
