/*
 * Wraps a descriptor that the object owns and closes in its destructor, on error paths too.
 * Failures are returned as the text of `errno`. `write_all` only hands bytes to the kernel; a
 * caller that needs them to survive a crash must call `flush_to_disk` afterwards.
 */
#include "platform/linux/system/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace quillora::platform {

Failure last_system_error() {
    // Call it right after the failure, before another call can change `errno`.
    return fail(std::generic_category().message(errno));
}

Result<std::unique_ptr<WritableFile>> PosixFile::create(const std::filesystem::path& path,
                                                        std::filesystem::perms permissions) {
    const auto mode = static_cast<mode_t>(permissions);
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0) return last_system_error();
    // Takes ownership before `fchmod`, so that a failure there still closes the descriptor.
    auto file = std::make_unique<PosixFile>(descriptor);
    // `open` applies the umask to a new file, and leaves the mode of an old one as it is.
    if (fchmod(descriptor, mode) != 0) return last_system_error();
    return file;
}

Result<Bytes> PosixFile::read_all(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return last_system_error();
    const PosixFile file(descriptor);

    Bytes content;
    std::array<std::uint8_t, 4096> buffer;
    // Zero is the end of the file. An error is -1, which enters the loop and is reported there.
    while (const auto count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()))) {
        if (count < 0) return last_system_error();
        content.insert(content.end(), buffer.begin(), buffer.begin() + count);
    }
    return content;
}

PosixFile::~PosixFile() {
    close(descriptor_);
}

Result<> PosixFile::write_all(ByteView bytes) {
    while (!bytes.empty()) {
        const auto count = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
        if (count < 0) return last_system_error();
        // A write may be partial: if 4096 of 10000 bytes are taken, the next round offers the
        // other 5904.
        bytes = bytes.subspan(count);
    }
    return {};
}

Result<> PosixFile::flush_to_disk() {
    if (fsync(descriptor_) != 0) return last_system_error();
    return {};
}

} // namespace quillora::platform
