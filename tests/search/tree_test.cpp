// The criteria as a search applies them to a real temporary tree.
#include "search/FindFile.h"
#include "search/daycount.h"
#include "searchtree.h"
#include "tests/support/tempdir.h"

#include <cmath>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace search;
using Paths = std::vector<std::string>;

namespace {

// The tree covers each criterion: names whose extensions differ in case, a hidden file and a
// hidden folder, a read-only file, three levels of subfolders, two .tmp files for the filters, a
// name with no extension, files of 1024 and 1025 bytes, a link to sub and a fifo.
class CriteriaTree : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("a.txt", "alpha");
        dir.write("b.TXT", "beta");
        dir.write("c.doc", "gamma");
        dir.write(".hidden.txt", "h");
        ::chmod(dir.write("ro.txt", "r").c_str(), 0444);
        dir.write("sub/d.txt", "d");
        dir.write("sub/deep/e.txt", "e");
        dir.write("sub/deep/deeper/f.txt", "f");
        dir.write(".hid/g.txt", "g");
        dir.write("keep/x.tmp", "x");
        dir.write("other/y.tmp", "y");
        dir.write("noext", "n");
        // 1024 and 1025 bytes sit on both sides of the size bound used below, which shows that
        // both bounds are inclusive.
        dir.write("big.bin", std::string(1024, 'b'));
        dir.write("big2.bin", std::string(1025, 'b'));
        ::symlink(dir.file("sub").c_str(), dir.file("link").c_str());
        ::mkfifo(dir.file("fifo").c_str(), 0644);
    }
    testsupport::TempDir dir;
};

// One row of the table: a label, the setup applied to fresh criteria given the root, and the
// expected sorted relative paths.
struct TreeCase {
    const char* name;
    std::function<void(TSearchCriteria&, const std::string& root)> setup;
    Paths expected;
};

}  // namespace

TEST_F(CriteriaTree, Table) {
    const TreeCase cases[] = {
        {"masks with the defaults (no hidden, system or folders)",
         [](auto& c, auto& root) { c.Files().setFileName("*.txt"); c.Files().setLocation(root); },
         {"a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/deeper/f.txt", "sub/deep/e.txt"}},
        {"level 2: the folder and its direct subfolders",
         [](auto& c, auto& root) { c.Files().setFileName("*.txt"); c.Files().setLocation("2>" + root); },
         {"a.txt", "b.TXT", "ro.txt", "sub/d.txt"}},
        {"levels 2-3: files from the subfolders down to level 3",
         [](auto& c, auto& root) { c.Files().setFileName("*.txt"); c.Files().setLocation("2-3>" + root); },
         {"sub/d.txt", "sub/deep/e.txt"}},
        {"< searches the folder alone",
         [](auto& c, auto& root) { c.Files().setFileName("*.txt"); c.Files().setLocation("<" + root); },
         {"a.txt", "b.TXT", "ro.txt"}},
        {"same folder twice is searched once",
         [](auto& c, auto& root) { c.Files().setFileName("a.*;A.*"); c.Files().setLocation(root + ";" + root + "/"); },
         {"a.txt"}},
        {"explicit paths with a mask each",
         [](auto& c, auto& root) { c.Files().setPaths({"<" + root + "/*.doc", "<" + root + "/sub/*.txt"}); },
         {"c.doc", "sub/d.txt"}},
        {"hidden ignored: hidden files and folders too",
         [](auto& c, auto& root) {
             c.Files().setFileName("*.txt");
             c.Files().setLocation(root);
             // fsIgnore drops the hidden test, so .hidden.txt and .hid/g.txt join the files found
             // with the defaults.
             c.Attributes().setHidden(fsIgnore);
         },
         {".hid/g.txt", ".hidden.txt", "a.txt", "b.TXT", "ro.txt", "sub/d.txt", "sub/deep/deeper/f.txt", "sub/deep/e.txt"}},
        {"read-only required",
         [](auto& c, auto& root) { c.Files().setLocation(root); c.Attributes().setReadonly(fsSet); },
         {"ro.txt"}},
        {"folders: directory set, archive unset (a link to a folder counts)",
         [](auto& c, auto& root) {
             c.Files().setLocation(root);
             // Only folders pass, and the link to sub is listed among them; no file appears.
             c.Attributes().setDirectory(fsSet);
             c.Attributes().setArchive(fsUnset);
         },
         {"keep", "link", "other", "sub", "sub/deep", "sub/deep/deeper"}},
        {"special files are System",
         [](auto& c, auto& root) { c.Files().setLocation(root); c.Attributes().Clear(); c.Attributes().setSystem(fsSet); },
         {"fifo"}},
        {"size at least 1024",
         [](auto& c, auto& root) { c.Files().setFileName("*.bin"); c.Files().setLocation(root); c.Size().setMin(1024); },
         {"big.bin", "big2.bin"}},
        {"size at most 1024",
         [](auto& c, auto& root) { c.Files().setFileName("*.bin"); c.Files().setLocation(root); c.Size().setMax(1024); },
         {"big.bin"}},
        {"include keep before exclude .tmp",
         [](auto& c, auto& root) {
             c.Files().setFileName("*.tmp;*.txt");
             c.Files().setLocation("2>" + root);
             // The first filter, marked with >, keeps keep/x.tmp before the second drops the other
             // .tmp file, other/y.tmp. Level 2 also leaves out everything in sub/deep.
             c.Files().setFilters({">*/keep/*", "*.tmp"});
         },
         {"a.txt", "b.TXT", "keep/x.tmp", "ro.txt", "sub/d.txt"}},
        {"star-dot filter drops names without extension",
         [](auto& c, auto& root) { c.Files().setFileName("noext;a.txt"); c.Files().setLocation("<" + root); c.Files().setFilters({"*."}); },
         {"a.txt"}},
        {"content, case-insensitive by default",
         [](auto& c, auto& root) { c.Files().setLocation(root); c.Content().setPhrase("ALPHA"); },
         {"a.txt"}},
        {"content negated (special files and folders never pass)",
         [](auto& c, auto& root) {
             c.Files().setLocation("<" + root);
             c.Attributes().Clear();
             c.Content().setPhrase("a");
             // Negated, the search keeps files whose content lacks "a": .hidden.txt, big.bin,
             // big2.bin, noext and ro.txt. a.txt, b.TXT and c.doc contain it, and the fifo and
             // folders are left out.
             c.Content().setOptions(csoNegate);
         },
         {".hidden.txt", "big.bin", "big2.bin", "noext", "ro.txt"}},
        {"a missing location finds nothing",
         [](auto& c, auto& root) { c.Files().setLocation(root + "/missing"); },
         {}},
    };
    // A fresh TFindFile per case keeps one case's criteria from leaking into the next.
    for (const auto& tc : cases) {
        TFindFile find;
        tc.setup(find.Criteria(), dir.path());
        EXPECT_EQ(sorted(runSearch(find, dir.path())), tc.expected) << tc.name;
    }
}

TEST(CriteriaTimes, ModifiedAndAccessedBounds) {
    testsupport::TempDir dir;
    // Read once, so every stamp uses the same offset.
    const long offset = daycount::localOffsetNow();
    // Stamps as the search sees them: local time with the offset in force now.
    auto stamp = [&](const char* name, double local) {
        const std::string path = dir.write(name, "x");
        // daycount values are in days. A local stamp minus the epoch day, times 86400, gives local
        // seconds, and subtracting the offset gives UTC.
        const int64_t utc = std::llround((local - daycount::kUnixEpochDay) * 86400.0) - offset;
        // Access and modification times are set alike, so the accessed case sees the same stamps.
        const struct timespec ts[2] = {{utc, 0}, {utc, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), ts, 0);
    };
    // The stamps fall around 10 and 11 January to test both sides of each bound; june is far
    // earlier.
    stamp("late10", daycount::make(2026, 1, 10, 23, 59));
    stamp("noon10", daycount::make(2026, 1, 10, 12, 1));
    stamp("june", daycount::make(2025, 6, 3, 11, 0));
    stamp("midnight11", daycount::make(2026, 1, 11, 0, 0));

    struct Case {
        const char* name;
        std::function<void(TDateTimeCriteria&)> setup;
        Paths expected;
    };
    // A value below 1 has no date part: 0.5 is noon on any day.
    const double noon = 0.5;
    // Before a pure time, june at 11:00 and midnight11 at 00:00 lie before noon, while noon10 at
    // 12:01 does not. After a pure date includes that date, since midnight11 passes 11 January.
    const Case cases[] = {
        {"before a pure date includes that whole day",
         [](auto& t) { t.setModifiedBefore(daycount::make(2026, 1, 10)); }, {"june", "late10", "noon10"}},
        {"before a moment", [](auto& t) { t.setModifiedBefore(daycount::make(2026, 1, 10, 12, 0)); }, {"june"}},
        {"before a pure time, any day", [&](auto& t) { t.setModifiedBefore(noon); }, {"june", "midnight11"}},
        {"after a moment", [](auto& t) { t.setModifiedAfter(daycount::make(2026, 1, 10, 12, 0)); },
         {"late10", "midnight11", "noon10"}},
        {"after a pure date", [](auto& t) { t.setModifiedAfter(daycount::make(2026, 1, 11)); }, {"midnight11"}},
        {"after a pure time", [&](auto& t) { t.setModifiedAfter(noon); }, {"late10", "noon10"}},
        {"between date and time bounds",
         [&](auto& t) {
             t.setModifiedAfter(daycount::make(2026, 1, 1));
             // From 1 January to 10 January 12:30, noon10 at 12:01 fits, late10 at 23:59 is too
             // late and june is too early.
             t.setModifiedBefore(daycount::make(2026, 1, 10, 12, 30));
         },
         {"noon10"}},
        {"accessed after", [](auto& t) { t.setAccessedAfter(daycount::make(2026, 1, 10, 12, 0)); },
         {"late10", "midnight11", "noon10"}},
    };
    for (const auto& c : cases) {
        TFindFile find;
        find.Criteria().Files().setLocation(dir.path());
        // Only the time bounds vary; each case searches the stamped folder with otherwise default
        // criteria.
        c.setup(find.Criteria().TimeStamp());
        EXPECT_EQ(sorted(runSearch(find, dir.path())), c.expected) << c.name;
    }
}
