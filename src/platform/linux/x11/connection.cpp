#include "platform/linux/x11/connection.h"

#include <mutex>

namespace quillora::platform {
namespace {

/// Connecting builds the authority file's name in a buffer that libXau keeps for the whole process.
std::mutex xau_mutex;

xcb_connection_t* connect_to_display(int& screen_number) {
    const std::scoped_lock lock(xau_mutex);
    return xcb_connect(nullptr, &screen_number);
}

} // namespace

Result<X11Connection> X11Connection::open() {
    X11Connection opened;
    int screen_number = 0;
    opened.connection_.reset(connect_to_display(screen_number));
    if (opened.is_lost()) return fail("cannot connect to the X server");

    auto screens = xcb_setup_roots_iterator(xcb_get_setup(opened.get()));
    for (; screen_number > 0; --screen_number) {
        xcb_screen_next(&screens);
    }
    opened.screen_ = screens.data;
    return opened;
}

bool X11Connection::is_lost() const {
    return xcb_connection_has_error(get()) != 0;
}

bool X11Connection::has_extension(xcb_extension_t& extension) const {
    const auto* data = xcb_get_extension_data(get(), &extension);
    return data && data->present;
}

Result<> X11Connection::check(xcb_void_cookie_t cookie) const {
    const XcbPtr<xcb_generic_error_t> error(xcb_request_check(get(), cookie));
    if (error || is_lost()) return failure(error);
    return {};
}

Failure X11Connection::failure(const XcbPtr<xcb_generic_error_t>& error) {
    if (!error) return fail("the connection to the X server was lost");
    return fail("the X server refused request {}.{} with error {}", error->major_code,
                error->minor_code, error->error_code);
}

/// Every client is told of a new keyboard mapping, asked or not, and XCB would keep each notice.
void X11Connection::discard_events() const {
    while (const XcbPtr<xcb_generic_event_t> event{xcb_poll_for_queued_event(get())}) {
    }
}

} // namespace quillora::platform
