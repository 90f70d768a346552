#include "platform/linux/session/gio_url_opener.h"

#include "platform/linux/glib/child_environment.h"

namespace quillora::platform {

Result<> GioUrlOpener::open_url(const std::string& url) {
    const auto context = launch_context_for_other_programs();
    ErrorSlot error;
    if (!g_app_info_launch_default_for_uri(url.c_str(), context.get(), error.out())) {
        return fail(error.message());
    }
    return {};
}

} // namespace quillora::platform
