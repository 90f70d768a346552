/*
 * Checks on a real file system that private files stay closed to other users and that an installed
 * program is replaced as a whole or not at all. Both parts work in a temporary folder and look at
 * the results directly: contents, permission bits and the names left in the folder.
 */
#include "fakes/error_of.h"
#include "fakes/temporary_folder.h"
#include "platform/linux/system/executable_installer.h"
#include "platform/linux/system/posix_private_files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;
using fakes::error_of;
using testing::ElementsAre;
using testing::EndsWith;

int mode_of(const fs::path& path) {
    return static_cast<int>(fs::status(path).permissions());
}

TEST(PosixPrivateFilesTest, OnlyTheUserCanOpenWhatItCreatesOrReuses) {
    const fakes::TemporaryFolder root;
    PosixPrivateFiles files;
    const auto folder = root.path / "missing" / "folder";
    const auto path = folder / "file";

    // The first round ends by opening folder and file to everybody, so the second must narrow both
    // again. It must also cut the 10,000 bytes down to 7, or old content would follow the new.
    for (const auto& content : {std::string(10'000, 'x'), std::string("shorter")}) {
        ASSERT_TRUE(files.create_folder(folder));
        ASSERT_TRUE(files.create(path).value()->write_all(bytes_of(content)));
        EXPECT_EQ(files.read(path), to_bytes(content));
        EXPECT_EQ(mode_of(folder), 0700);
        EXPECT_EQ(mode_of(path), 0600);
        fs::permissions(folder, fs::perms::all);
        fs::permissions(path, fs::perms::all);
    }

    fs::create_symlink(path, folder / "link");
    // Refused even though the link leads to a file the user owns.
    EXPECT_FALSE(files.create(folder / "link"));
    EXPECT_EQ(error_of(files.read(folder / "none")), "No such file or directory");
    EXPECT_EQ(error_of(files.read(folder)), "Is a directory");
}

class ExecutableInstallerTest : public testing::Test {
protected:
    ExecutableInstallerTest() {
        fakes::write_file(executable, "old");
        fs::permissions(executable, fs::perms{0750});
    }

    const fakes::TemporaryFolder folder;
    // Built from folder, so it has to be declared after it; the installer in turn needs this path.
    const fs::path executable = folder.path / "my program";
    ExecutableInstaller installer{executable};
};

TEST_F(ExecutableInstallerTest, ReplacesTheFileWithoutTouchingTheRunningOne) {
    // Keeps the old file open across the install. The first read comes only at the end, so a file
    // overwritten in place would give 'n' instead of 'o'.
    std::ifstream running(executable);

    ASSERT_TRUE(installer.install(bytes_of("new")));

    EXPECT_EQ(fakes::read_file(executable), "new");
    EXPECT_EQ(mode_of(executable), 0750);
    EXPECT_THAT(fakes::names_in(folder.path), ElementsAre("my program"));
    EXPECT_EQ(running.get(), 'o');
    EXPECT_THAT(installer.target(), testing::MatchesRegex("linux-[a-z0-9_]+"));
}

TEST_F(ExecutableInstallerTest, AWriteThatFailsHalfwayLeavesOnlyTheOldProgram) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops; with the hard limit unchanged, it can be raised again without
    // privileges.
    const rlimit tiny{.rlim_cur = 4, .rlim_max = usual.rlim_max};
    // Going over the limit raises this signal, which ends the process by default. Ignored, the
    // write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const auto outcome = installer.install(bytes_of("more than fits"));
    // Restored before the checks, so that later writes of the test program are not cut off.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THAT(error_of(outcome), EndsWith("my program: File too large"));
    EXPECT_EQ(fakes::read_file(executable), "old");
    EXPECT_THAT(fakes::names_in(folder.path), ElementsAre("my program"));
}

} // namespace
} // namespace quillora::platform
