/*
 * Keeps folders and files to their owner by fixing the modes and leaving the file work to
 * `PosixFile`.
 */
#include "platform/linux/system/posix_private_files.h"

#include "platform/linux/system/posix_file.h"

namespace quillora::platform {

namespace fs = std::filesystem;

Result<> PosixPrivateFiles::create_folder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // An existing folder is no error above, so its mode is narrowed here as well. Parents created
    // on the way are not.
    if (!error) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) return fail(error.message());
    return {};
}

Result<std::unique_ptr<WritableFile>> PosixPrivateFiles::create(const fs::path& file) {
    return PosixFile::create(file, fs::perms::owner_read | fs::perms::owner_write);
}

Result<Bytes> PosixPrivateFiles::read(const fs::path& file) {
    return PosixFile::read_all(file);
}

} // namespace quillora::platform
