/*
 * Tests makeNewFolder against a temporary parent folder. Called with only a parent, it creates
 * "New Folder" and reports created; if that folder already exists it is returned with created
 * false and its contents untouched. Calls that cannot produce a single folder directly under an
 * existing parent throw base::IoError.
 */
#include "tools/core/newfolder.h"

#include "base/errors.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
bool isDir(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

TEST(NewFolder, CreatesNewFolderInTheParent) {
    testsupport::TempDir dir;
    const tools::NewFolder f = tools::makeNewFolder(dir.path());
    EXPECT_TRUE(f.created);
    EXPECT_EQ(f.path, dir.file("New Folder"));
    EXPECT_TRUE(isDir(f.path));
}

TEST(NewFolder, ExistingFolderIsTakenAsItIs) {
    testsupport::TempDir dir;
    dir.write("New Folder/keep.txt", "x");
    const tools::NewFolder f = tools::makeNewFolder(dir.path());
    EXPECT_FALSE(f.created);
    EXPECT_EQ(f.path, dir.file("New Folder"));
    EXPECT_EQ(testsupport::TempDir::read(dir.file("New Folder/keep.txt")), "x");
}

TEST(NewFolder, FailuresNameThePath) {
    testsupport::TempDir dir;
    // A plain file takes the name "New Folder", so the first case collides with a file rather than
    // a folder.
    dir.write("New Folder", "a file has the name");
    struct Case {
        const char* name;
        std::string parent;
        std::string folder;
    };
    const Case cases[] = {
        {"a file has the name", dir.path(), "New Folder"},
        {"parent missing", dir.file("missing"), "New Folder"},
        {"more than one level", dir.path(), "a/b"},
        {"dot dot", dir.path(), ".."},
    };
    for (const Case& c : cases) {
        try {
            tools::makeNewFolder(c.parent, c.folder);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const base::IoError& e) {
            // Each error text must contain the folder name that was asked for, so the user can see
            // which path failed.
            EXPECT_NE(std::string(e.what()).find(c.folder), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // Failed calls leave nothing behind: neither the missing parent nor the "a" of "a/b" may exist
    // afterwards.
    EXPECT_FALSE(isDir(dir.file("missing")));
    EXPECT_FALSE(isDir(dir.file("a")));
}
