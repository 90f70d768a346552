#include "auth/token_file.h"

#include "auth/stored_tokens.h"
#include "support/identity.h"
#include "support/text.h"

#include <cstdint>
#include <limits>

namespace quillora::auth {
namespace {

namespace fs = std::filesystem;

constexpr auto kFileName = "tokens.dat";
constexpr auto kTemporaryFileName = "tokens.dat.tmp";
constexpr auto kUnavailable = "token file is unavailable";

/// Files written with another text cannot be read: changing it signs every user out.
constexpr std::string_view kEntropy = "com.quillora.desktop.tokens";

/// Data protection may count bytes in 32 bits.
constexpr std::uintmax_t kMaxPayload = std::numeric_limits<std::uint32_t>::max();

Result<> outcome_of(const std::error_code& error) {
    if (error) return fail(error.message());
    return {};
}

Result<> rename_file(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return outcome_of(error);
}

Result<> remove_file(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    return outcome_of(error);
}

} // namespace

std::optional<fs::path> TokenFile::token_file_path() const {
    const auto folder = environment_.local_app_data();
    if (!folder) return std::nullopt;
    return *folder / kApplicationId / kFileName;
}

tl::expected<std::string, TokenFile::Unread> TokenFile::read_token_file() const {
    using Kind = Unread::Kind;
    const auto unread = [](Kind kind, std::string reason) {
        return tl::unexpected(Unread{kind, std::move(reason)});
    };
    const auto path = token_file_path();
    if (!path) return unread(Kind::missing, kUnavailable);

    std::error_code error;
    const auto size = fs::file_size(*path, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
        return unread(Kind::missing, error.message());
    }
    // Only the key may come back by itself. What stands at the path and cannot be read, a folder
    // or a file on a failing disk, gives no session now or later, and the screen says so.
    if (error) return unread(Kind::spoilt, error.message());
    if (size > kMaxPayload) {
        return unread(Kind::spoilt, "token file decrypt failed: payload too large");
    }
    const auto sealed = files_.read(*path);
    if (!sealed) return unread(Kind::spoilt, sealed.error());

    const auto plain = protection_.unprotect(*sealed, kEntropy);
    if (!plain) {
        return unread(plain.error().damaged ? Kind::spoilt : Kind::unreadable_now,
                      fmt::format("token file decrypt failed: {}", plain.error().reason));
    }
    if (!is_valid_utf8(text_of(*plain))) return unread(Kind::spoilt, kInvalidTokenPayload);
    return std::string(text_of(*plain));
}

Result<TokenFile::Draft> TokenFile::prepare(std::string_view text) const {
    const auto path = token_file_path();
    if (!path) return fail(kUnavailable);
    if (auto made = files_.create_folder(path->parent_path()); !made) return fail(made.error());

    if (text.size() > kMaxPayload) return fail("token file encrypt failed: payload too large");
    auto sealed = protection_.protect(bytes_of(text), kEntropy);
    if (!sealed) return fail("token file encrypt failed: {}", sealed.error());
    return Draft{*path, std::move(*sealed)};
}

Result<> TokenFile::replace(const Draft& draft) const {
    const auto temporary = draft.path.parent_path() / kTemporaryFileName;
    auto outcome = write(temporary, draft.sealed);
    if (outcome) outcome = rename_file(temporary, draft.path);
    if (!outcome) remove_file(temporary);
    return outcome;
}

Result<> TokenFile::write(const fs::path& path, ByteView content) const {
    const auto file = files_.create(path);
    if (!file) return fail(file.error());
    auto written = (*file)->write_all(content);
    // A file system that cannot flush can still keep a session.
    if (written) (*file)->flush_to_disk();
    return written;
}

Result<TokenFile::Removal> TokenFile::remove() const {
    const auto path = token_file_path();
    if (!path) return Removal::removed;
    const auto removed = remove_file(*path);
    if (removed) return Removal::removed;
    // As after a reset of the keyring, a file whose key is gone is no session at any start.
    const auto forgotten = protection_.forget_key();
    if (forgotten) return Removal::spoilt;
    return fail("{}; nor could its key be forgotten: {}", removed.error(), forgotten.error());
}

} // namespace quillora::auth
