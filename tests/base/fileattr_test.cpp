/*
 * Checks that attributesOf turns POSIX file metadata into a word of attribute flags, and that the
 * read-only flag is both read and set through the mode bits. The first test makes one entry of
 * each kind in a temporary folder and compares the words. The second toggles the write bits and
 * checks the read-only query, including its answer for a path that does not exist.
 */
#include "base/fileattr.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace base::fileattr;

TEST(FileAttr, WordFromMetadata) {
    testsupport::TempDir dir;
    const std::string file = dir.write("plain.txt", "x");
    const std::string hidden = dir.write(".hidden", "x");
    const std::string ro = dir.write("ro.txt", "x");
    ::chmod(ro.c_str(), 0444);
    const std::string folder = dir.mkdir("sub");
    ::symlink(folder.c_str(), dir.file("link").c_str());
    ::mkfifo(dir.file("fifo").c_str(), 0644);

    struct Case { std::string path; uint32_t word; };
    const Case cases[] = {
        {file, Archive},
        {hidden, Archive | Hidden},
        {ro, Archive | ReadOnly},
        {folder, Directory},
        {dir.file("link"), ReparsePoint | Directory},
        {dir.file("fifo"), System},
    };
    for (const auto& c : cases) {
        auto word = attributesOf(c.path);
        ASSERT_TRUE(word) << c.path;
        // Sparse is masked out so that the comparison covers only the flags each case fixes.
        EXPECT_EQ(*word & ~uint32_t(Sparse), c.word) << c.path;
    }
    EXPECT_FALSE(attributesOf(dir.file("missing")));
}

TEST(FileAttr, ReadOnlyComesFromModeBitsEvenForRoot) {
    testsupport::TempDir dir;
    const std::string f = dir.write("f", "x");
    // For an existing file the mode bits decide the answer, so this is false even though true is
    // passed.
    EXPECT_FALSE(isReadOnly(f, true));
    ASSERT_TRUE(applyReadOnly(f, true));
    EXPECT_TRUE(isReadOnly(f, false));
    ASSERT_TRUE(applyReadOnly(f, false));
    EXPECT_FALSE(isReadOnly(f, true));
    // For a missing path isReadOnly returns its second argument, so the caller chooses the answer.
    EXPECT_TRUE(isReadOnly(dir.file("missing"), true));
    EXPECT_FALSE(isReadOnly(dir.file("missing"), false));
}
