/*
 * Tests the staged write of an archive. createTempArchive opens a new file in a temporary folder
 * and reports its path, the test writes and closes it, and moveIntoPlace puts it at the target
 * with the given mode. Each case checks the target's content and mode, an empty temporary folder
 * and no stray file beside the target. The target is either new, replaced on the same file system,
 * or replaced from /dev/shm on another one. Moving into a folder that does not exist must throw
 * and leave no staged file.
 */
#include "writetestkit.h"
#include "zip/write/archiveswap.h"
#include "zip/zipexceptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

struct SwapCase {
    const char* label;
    bool targetExists;
    bool otherFileSystem;  // the temporary file in /dev/shm
};

class ArchiveSwap : public testing::TestWithParam<SwapCase> {};

TEST_P(ArchiveSwap, TargetGetsTheNewContentAndNothingIsLeftOver) {
    const auto& c = GetParam();
    testsupport::TempDir dir;
    std::string tempFolder = dir.mkdir("tmp");
    char shm[] = "/dev/shm/orvo-swap-XXXXXX";
    if (c.otherFileSystem) {
        struct stat a{}, b{};
        // Equal st_dev values mean /dev/shm shares the test folder's file system, so the
        // cross-file-system case would test nothing new.
        if (::stat("/dev/shm", &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
            GTEST_SKIP() << "no second file system";
        ASSERT_TRUE(::mkdtemp(shm));
        tempFolder = shm;
    }
    const std::string target = dir.file("a.zip");
    if (c.targetExists) dir.write("a.zip", "old archive");
    std::string temp;
    {
        base::posixio::UniqueFd fd = createTempArchive(tempFolder, temp);
        base::posixio::writeFull(fd.get(), "new archive", 11, temp);
    }
    moveIntoPlace(temp, target, 0640);
    ::unlink(temp.c_str());
    const auto leftInTemp = listFolder(tempFolder);
    // The folder is removed before the assertions below, so a failing ASSERT cannot leave it
    // behind in /dev/shm.
    if (c.otherFileSystem) ::rmdir(shm);
    EXPECT_EQ(readAll(target), "new archive");
    EXPECT_EQ(leftInTemp, std::vector<std::string>{});
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"a.zip", "tmp"}));
    struct stat st{};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Moves, ArchiveSwap,
                         testing::Values(SwapCase{"NewTargetSameFileSystem", false, false},
                                         SwapCase{"ReplaceSameFileSystem", true, false},
                                         SwapCase{"ReplaceAcrossFileSystems", true, true}),
                         [](const auto& info) { return info.param.label; });

TEST(ArchiveSwapFailure, MissingTargetFolderLeavesNoStagedFile) {
    testsupport::TempDir dir;
    std::string temp;
    {
        base::posixio::UniqueFd fd = createTempArchive(dir.mkdir("tmp"), temp);
    }
    EXPECT_THROW(moveIntoPlace(temp, dir.file("missing/a.zip"), 0644), EOrvoZipException);
    EXPECT_EQ(listFolder(dir.path()), std::vector<std::string>{"tmp"});
}

}  // namespace
