#include "platform/linux/x11/shared_segment.h"

#include <sys/mman.h>
#include <unistd.h>

namespace quillora::platform {

std::unique_ptr<SharedSegment> SharedSegment::attach(const X11Connection& connection,
                                                     std::size_t size) {
    if (!connection.has_extension(xcb_shm_id)) return nullptr;

    const int file = memfd_create("quillora-screen", MFD_CLOEXEC);
    if (file < 0) return nullptr;
    const bool sized = ftruncate(file, static_cast<off_t>(size)) == 0;
    void* address = sized ? mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0) : MAP_FAILED;
    if (address == MAP_FAILED) {
        close(file);
        return nullptr;
    }

    std::unique_ptr<SharedSegment> segment(new SharedSegment(connection.get(), address, size));
    // XCB takes the descriptor and closes it.
    const auto request =
        xcb_shm_attach_fd_checked(connection.get(), segment->id(), file, /*read_only=*/false);
    return connection.check(request) ? std::move(segment) : nullptr;
}

SharedSegment::SharedSegment(xcb_connection_t* connection, void* address, std::size_t size)
    : connection_(connection), id_(xcb_generate_id(connection)), address_(address), size_(size) {}

SharedSegment::~SharedSegment() {
    xcb_shm_detach(connection_, id_);
    munmap(address_, size_);
}

} // namespace quillora::platform
