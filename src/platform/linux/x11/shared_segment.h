#pragma once

#include "platform/linux/x11/connection.h"
#include "support/bytes.h"

#include <xcb/shm.h>

#include <cstddef>
#include <memory>

namespace quillora::platform {

/// Memory that the X server writes a picture into, which saves sending it through the socket.
class SharedSegment {
public:
    /// Null where the server cannot share memory with this process, as when it is remote. The
    /// connection must outlive the segment.
    static std::unique_ptr<SharedSegment> attach(const X11Connection& connection, std::size_t size);

    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;
    ~SharedSegment();

    xcb_shm_seg_t id() const { return id_; }
    ByteView bytes() const { return {static_cast<const std::uint8_t*>(address_), size_}; }

private:
    SharedSegment(xcb_connection_t* connection, void* address, std::size_t size);

    xcb_connection_t* connection_;
    xcb_shm_seg_t id_;
    void* address_;
    std::size_t size_;
};

} // namespace quillora::platform
