/*
 * Tests two helpers for creating new items. createFolderChain builds every missing level of a path
 * and returns false rather than throwing. A relative path is resolved against the second argument.
 * NewTextFileCounter is one counter shared by every create call, so numbers keep rising across
 * folders and skip names already taken. A failed create still uses up its number.
 */
#include "tools/core/newitems.h"

#include "base/errors.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testsupport::TempDir;

bool isDir(const std::string& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(MultipleFolders, CreatesTheWholeChainAndAgainSucceeds) {
    TempDir dir;
    const std::string typed = dir.path() + "/one/two";
    // The typed path is absolute, so the "/elsewhere" base plays no part.
    EXPECT_TRUE(tools::createFolderChain(typed, "/elsewhere"));
    EXPECT_TRUE(isDir(typed));
    // Running it again on a chain that already exists still succeeds.
    EXPECT_TRUE(tools::createFolderChain(typed, "/elsewhere"));
    // Relative paths count from the given base.
    EXPECT_TRUE(tools::createFolderChain("three/four", dir.path()));
    EXPECT_TRUE(isDir(dir.path() + "/three/four"));
}

TEST(MultipleFolders, FailsWithAFileInTheWayOrAnEmptyPath) {
    TempDir dir;
    dir.write("file", "x");
    // "file" is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(tools::createFolderChain(dir.path() + "/file/sub", ""));
    EXPECT_FALSE(tools::createFolderChain("", dir.path()));
    // The message separates its parts with bare carriage returns.
    EXPECT_EQ(tools::cannotCreateFolderText("/a/b"), "Cannot create folder:\r/a/b\rEnsure path structure is correct.");
}

TEST(NewTextFile, NumbersFilesAcrossCallsAndNeverEmptiesAnExistingOne) {
    TempDir dir;
    const std::string other = dir.mkdir("other");
    dir.write("NewTextFile2.txt", "keep");
    tools::NewTextFileCounter counter;
    // A trailing slash on the folder does not produce a doubled separator in the result.
    EXPECT_EQ(counter.create(dir.path() + "/"), dir.path() + "/NewTextFile1.txt");
    // The counter is shared: the next file elsewhere gets the next number, and
    // a taken name is passed over.
    EXPECT_EQ(counter.create(dir.path()), dir.path() + "/NewTextFile3.txt");
    EXPECT_EQ(counter.create(other), other + "/NewTextFile4.txt");
    EXPECT_EQ(TempDir::read(dir.file("NewTextFile2.txt")), "keep");
    // A newly created file is empty.
    EXPECT_EQ(TempDir::read(dir.file("NewTextFile1.txt")), "");
    EXPECT_EQ(counter.value(), 4);
}

TEST(NewTextFile, UncreatableFileRaisesAndKeepsTheNewCount) {
    TempDir dir;
    tools::NewTextFileCounter counter;
    EXPECT_THROW(counter.create(dir.path() + "/missing"), base::IoError);
    // Creating in a missing folder fails, but number 1 stays used.
    EXPECT_EQ(counter.value(), 1);
}

}  // namespace
