#pragma once

#include "platform/data_protection.h"
#include "platform/environment.h"
#include "platform/private_files.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quillora::auth {

/// The protected file that carries a session over a restart. Its owner keeps the calls of
/// `replace` and `remove` apart.
class TokenFile {
public:
    /// The file's next content, ready to be written.
    struct Draft {
        std::filesystem::path path;
        Bytes sealed;
    };

    TokenFile(const platform::Environment& environment, platform::PrivateFiles& files,
              platform::DataProtection& protection)
        : environment_(environment), files_(files), protection_(protection) {}

    Result<std::string> read_token_file() const;
    bool exists() const;

    /// The slow half of a save: it may wait for the user to unlock the keyring.
    Result<Draft> prepare(std::string_view text) const;
    /// Whenever the process ends, the file holds all of the old content or all of the new.
    Result<> replace(const Draft& draft) const;

    /// A missing file is no error.
    Result<> remove() const;

private:
    std::optional<std::filesystem::path> token_file_path() const;
    Result<> write(const std::filesystem::path& path, ByteView content) const;

    const platform::Environment& environment_;
    platform::PrivateFiles& files_;
    platform::DataProtection& protection_;
};

} // namespace quillora::auth
