#pragma once

#include "platform/private_files.h"

namespace quillora::platform {

/// Folders get mode 0700 and files 0600, also those that existed with a wider one.
class PosixPrivateFiles : public PrivateFiles {
public:
    Result<> create_folder(const std::filesystem::path& folder) override;
    Result<std::unique_ptr<WritableFile>> create(const std::filesystem::path& file) override;
    Result<Bytes> read(const std::filesystem::path& file) override;
};

} // namespace quillora::platform
