/*
 * Checks stampTime, which turns a local date and time plus a UTC offset in seconds into a Unix
 * time cut down to even seconds, and refuses values that a DOS stamp cannot hold. It also checks
 * stampAll and applyStamp, which set that time as the modification time of files, folders and
 * links. Times are read back with lstat, so a link shows its own times and not its target's.
 */
#include "tools/core/datetimestamp.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::TempDir;
using tools::LocalDateTime;

// A failed lstat marks the test failed but still returns the zeroed time.
struct timespec mtimeOf(const std::string& p) {
    struct stat st{};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_mtim;
}

// The access time is read to show that stamping changes only the modification time.
struct timespec atimeOf(const std::string& p) {
    struct stat st{};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0);
    return st.st_atim;
}

TEST(DateTimeStamp, CutsToEvenSecondsAndSubtractsTheOffset) {
    // 2026-07-01 14:03:27.900 local; 1782914607 is 2026-07-01 14:03:27 UTC.
    const LocalDateTime v{2026, 7, 1, 14, 3, 27, 900};
    // 27.900 loses both the milliseconds and the odd second, so 27 becomes 26: one second below
    // the UTC value given above.
    EXPECT_EQ(tools::stampTime(v, 0), 1782914606);               // 14:03:26
    EXPECT_EQ(tools::stampTime(v, 2 * 3600), 1782914606 - 7200);  // UTC+2: two hours earlier in UTC
    EXPECT_EQ(tools::stampTime({2026, 7, 1, 14, 3, 26, 0}, 0), 1782914606);
    // A summer value applied under a winter offset lands one hour later in UTC.
    EXPECT_EQ(*tools::stampTime(v, 3600) - *tools::stampTime(v, 7200), 3600);
}

TEST(DateTimeStamp, RefusesValuesADosStampCannotHold) {
    struct Case {
        LocalDateTime v;
        bool valid;
    };
    // The table covers both ends of the accepted year range, the day after each end, a February 29
    // in a non-leap and a leap year, and month 13.
    for (const Case& c : {Case{{1979, 12, 31, 23, 59, 59}, false}, Case{{1980, 1, 1, 0, 0, 0}, true},
                          Case{{2107, 12, 31, 23, 59, 59}, true}, Case{{2108, 1, 1, 0, 0, 0}, false},
                          Case{{2025, 2, 29, 12, 0, 0}, false}, Case{{2024, 2, 29, 12, 0, 0}, true},
                          Case{{2025, 13, 1, 0, 0, 0}, false}})
        EXPECT_EQ(tools::stampTime(c.v, 0).has_value(), c.valid) << c.v.year << "-" << c.v.month << "-" << c.v.day;
    // The odd second 1 is cut down to 0, so this is the value of the earliest accepted moment
    // itself.
    EXPECT_EQ(tools::stampTime({1980, 1, 1, 0, 0, 1}, 0), 315532800);
}

TEST(DateTimeStamp, StampsFilesAndFoldersButSkipsReadOnlyItems) {
    TempDir dir;
    const std::string a = dir.write("a", "1"), b = dir.write("b", "2"), ro = dir.write("ro", "3");
    const std::string sub = dir.mkdir("sub");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    const struct timespec roBefore = mtimeOf(ro), aAccess = atimeOf(a);

    const LocalDateTime v{2001, 2, 3, 4, 5, 7};
    // Of the five paths the read-only file is skipped and the missing one fails, so the count of 3
    // covers a, b and the folder.
    EXPECT_EQ(tools::stampAll({a, ro, b, dir.file("gone"), sub}, v, -5 * 3600), 3);
    const int64_t expect = *tools::stampTime(v, -5 * 3600);
    for (const std::string& p : {a, b, sub}) {
        EXPECT_EQ(mtimeOf(p).tv_sec, expect) << p;
        EXPECT_EQ(mtimeOf(p).tv_nsec, 0) << p;
    }
    EXPECT_EQ(mtimeOf(ro).tv_sec, roBefore.tv_sec);
    EXPECT_EQ(mtimeOf(ro).tv_nsec, roBefore.tv_nsec);
    EXPECT_EQ(atimeOf(a).tv_sec, aAccess.tv_sec);
    EXPECT_EQ(atimeOf(a).tv_nsec, aAccess.tv_nsec);
    // A value before the accepted range stamps nothing and leaves the stamp from the earlier call
    // in place.
    EXPECT_EQ(tools::stampAll({a}, {1970, 1, 1, 0, 0, 0}, 0), 0);
    EXPECT_EQ(mtimeOf(a).tv_sec, expect);
}

TEST(DateTimeStamp, StampsALinkItselfNotItsTarget) {
    TempDir dir;
    const std::string target = dir.write("target", "t");
    ASSERT_EQ(::symlink(target.c_str(), dir.file("link").c_str()), 0);
    const struct timespec before = mtimeOf(target);
    // applyStamp takes a Unix time that has already been converted, so no offset applies here.
    ASSERT_TRUE(tools::applyStamp(dir.file("link"), 1000000000));
    EXPECT_EQ(mtimeOf(dir.file("link")).tv_sec, 1000000000);
    EXPECT_EQ(mtimeOf(target).tv_sec, before.tv_sec);
}

}  // namespace
