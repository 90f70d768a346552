/*
 * Replaces the running program's file with a new executable in one step. `install` has
 * `replace_file` write the package to a hidden file beside the old one, flush it and rename it
 * over, so a failure before the rename leaves the old program whole. Whatever fails, the staged
 * file is unlinked and the cause returned.
 */
#include "platform/linux/system/executable_installer.h"

#include "platform/linux/system/posix_file.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;

Result<> write_durably(const fs::path& path, fs::perms permissions, ByteView content) {
    const auto file = PosixFile::create(path, permissions);
    if (!file) return fail(file.error());
    auto written = (*file)->write_all(content);
    return written ? (*file)->flush_to_disk() : written;
}

Result<> replace_file(const fs::path& executable, const fs::path& staged, ByteView package) {
    std::error_code error;
    // The mask keeps the nine read, write and execute bits; a set-user-ID bit is not carried over.
    // A mode of 0644 is staged as 0744.
    const auto permissions = fs::status(executable, error).permissions() & fs::perms::all;
    if (error) return fail(error.message());

    auto written = write_durably(staged, permissions | fs::perms::owner_exec, package);
    if (!written) return written;
    // Comes after the flush: the other way round, a crash could leave the executable's name on
    // incomplete content.
    if (std::rename(staged.c_str(), executable.c_str()) != 0) return last_system_error();
    return {};
}

} // namespace

std::string ExecutableInstaller::target() const {
    utsname system{};
    uname(&system);
    return fmt::format("linux-{}", system.machine);
}

Result<> ExecutableInstaller::install(ByteView package) {
    const std::scoped_lock lock(mutex_);
    // Beside the executable, because a rename cannot cross file systems.
    const auto staged =
        executable_.parent_path() / fmt::format(".{}.update", executable_.filename().string());
    const auto replaced = replace_file(executable_, staged, package);
    if (replaced) return {};
    unlink(staged.c_str());
    return fail("could not replace {}: {}", executable_.string(), replaced.error());
}

} // namespace quillora::platform
