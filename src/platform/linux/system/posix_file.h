#pragma once

#include "platform/private_files.h"

#include <filesystem>
#include <memory>

namespace quillora::platform {

/// The text of `errno`.
Failure last_system_error();

class PosixFile final : public WritableFile {
public:
    /// An empty file with exactly these permissions. A symbolic link in its place is refused.
    static Result<std::unique_ptr<WritableFile>> create(const std::filesystem::path& path,
                                                        std::filesystem::perms permissions);
    static Result<Bytes> read_all(const std::filesystem::path& path);

    explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile() override;

    Result<> write_all(ByteView bytes) override;
    Result<> flush_to_disk() override;

private:
    int descriptor_;
};

} // namespace quillora::platform
