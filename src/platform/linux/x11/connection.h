#pragma once

#include "support/handle.h"
#include "support/result.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace quillora::platform {

/// A reply, an event or an error from the X server.
template <typename T>
using XcbPtr = Handle<T, std::free>;

/// A connection to the X server that is nobody else's. It is made with XCB, whose errors are return
/// values: those of Xlib would reach the toolkit's handler, which ends the process.
class X11Connection {
public:
    static Result<X11Connection> open();

    xcb_connection_t* get() const { return connection_.get(); }
    const xcb_screen_t& screen() const { return *screen_; }
    bool is_lost() const;

    /// Ask first: XCB answers a request of a missing extension by closing the connection.
    bool has_extension(xcb_extension_t& extension) const;

    /// Waits for the outcome of a checked request that has no reply.
    Result<> check(xcb_void_cookie_t cookie) const;

    template <typename Reply, typename Cookie>
    Result<XcbPtr<Reply>> reply(Reply* (*wait)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                                Cookie cookie) const {
        xcb_generic_error_t* error = nullptr;
        XcbPtr<Reply> answer(wait(get(), cookie, &error));
        discard_events();
        if (!answer) return failure(XcbPtr<xcb_generic_error_t>(error));
        return answer;
    }

private:
    X11Connection() = default;

    static Failure failure(const XcbPtr<xcb_generic_error_t>& error);
    void discard_events() const;

    Handle<xcb_connection_t, xcb_disconnect> connection_;
    const xcb_screen_t* screen_ = nullptr;
};

} // namespace quillora::platform
