/*
 * Tests folderSize's entry limit, its cancel flag and its handling of kernel pseudo file systems.
 * The options are given as an entry limit and a pointer to an atomic cancel flag.
 */
#include "panes/core/foldersize.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TempDir;

TEST(FolderSize, LimitedWalkSaysWhenItStoppedEarly) {
    TempDir dir;
    dir.write("t/a", std::string(100, 'a'));
    dir.write("t/s/b", std::string(10, 'b'));
    const panes::FolderSizeResult whole = panes::folderSize(dir.file("t"), {3, nullptr});
    EXPECT_EQ(whole.bytes, 110);  // three entries: a, s, s/b
    EXPECT_FALSE(whole.capped);
    // A limit of one entry stops the walk before all three entries are seen, so the result is
    // capped with a partial sum.
    const panes::FolderSizeResult cut = panes::folderSize(dir.file("t"), {1, nullptr});
    EXPECT_TRUE(cut.capped);
    EXPECT_LT(cut.bytes, 110);
    std::atomic<bool> cancel{true};
    // A cancel flag that is already set also marks the result capped.
    EXPECT_TRUE(panes::folderSize(dir.file("t"), {0, &cancel}).capped);
    // A missing folder yields -1 bytes rather than zero.
    EXPECT_EQ(panes::folderSize(dir.file("none"), {}).bytes, -1);
}

TEST(FolderSize, KernelViewsCountNothing) {
    for (const char* p : {"/proc", "/proc/self", "/sys", "/dev"}) {
        const panes::FolderSizeResult r = panes::folderSize(p, {});
        if (r.bytes < 0) continue;  // not there in this sandbox
        EXPECT_EQ(r.bytes, 0) << p;
        EXPECT_FALSE(r.capped) << p;
    }
}

}  // namespace
