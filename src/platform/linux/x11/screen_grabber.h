#pragma once

#include "platform/linux/x11/connection.h"
#include "platform/linux/x11/shared_segment.h"
#include "platform/screen.h"

#include <memory>

namespace quillora::platform {

/// Reads pixels from the screen of a connection, which must outlive it.
class ScreenGrabber {
public:
    explicit ScreenGrabber(const X11Connection& connection) : connection_(connection) {}

    /// The pixels last until the next call.
    Result<Pixels> grab(const Rect& area);

private:
    Result<ByteView> read_picture(const xcb_rectangle_t& area, std::size_t size);
    Result<ByteView> read_shared(const xcb_rectangle_t& area);
    Result<ByteView> read_through_socket(const xcb_rectangle_t& area);

    const X11Connection& connection_;
    std::unique_ptr<SharedSegment> segment_;
    XcbPtr<xcb_get_image_reply_t> received_;
    Bytes converted_;
};

} // namespace quillora::platform
