#pragma once

#include "support/bytes.h"
#include "support/result.h"

#include <filesystem>
#include <memory>

namespace quillora::platform {

/// Closed when it is destroyed.
class WritableFile {
public:
    virtual ~WritableFile() = default;

    virtual Result<> write_all(ByteView bytes) = 0;
    virtual Result<> flush_to_disk() = 0;
};

/// Files and folders that only this user can open, which the standard library cannot create.
class PrivateFiles {
public:
    virtual ~PrivateFiles() = default;

    /// Missing ancestors are created too.
    virtual Result<> create_folder(const std::filesystem::path& folder) = 0;
    /// A file that exists already is emptied.
    virtual Result<std::unique_ptr<WritableFile>> create(const std::filesystem::path& file) = 0;
    virtual Result<Bytes> read(const std::filesystem::path& file) = 0;
};

} // namespace quillora::platform
