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

    /// Why the file gave no text.
    struct Unread {
        enum class Kind {
            missing,
            /// The file may hold a session, as behind a locked keyring or one that is away.
            unreadable_now,
            /// Empty, damaged, protected for someone else, or not a file that can be read: it
            /// holds no session, and never will.
            spoilt,
        };
        Kind kind;
        std::string reason;
    };

    TokenFile(const platform::Environment& environment, platform::PrivateFiles& files,
              platform::DataProtection& protection)
        : environment_(environment), files_(files), protection_(protection) {}

    tl::expected<std::string, Unread> read_token_file() const;

    /// The slow half of a save: it may wait for the user to unlock the keyring.
    Result<Draft> prepare(std::string_view text) const;
    /// Whenever the process ends, the file holds all of the old content or all of the new.
    Result<> replace(const Draft& draft) const;

    enum class Removal {
        removed,
        /// It could not be removed, and its key is forgotten: it holds no session from now on.
        spoilt,
    };
    /// A missing file is no error. The file's key protects nothing else, so forgetting it spoils
    /// only the file, and the next `prepare` makes a new one. Only where neither goes is the
    /// answer an error.
    Result<Removal> remove() const;

private:
    std::optional<std::filesystem::path> token_file_path() const;
    Result<> write(const std::filesystem::path& path, ByteView content) const;

    const platform::Environment& environment_;
    platform::PrivateFiles& files_;
    platform::DataProtection& protection_;
};

} // namespace quillora::auth
