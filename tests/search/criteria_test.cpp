/*
 * Checks the pieces that turn user-entered file criteria into search targets and per-file tests:
 * semicolon list splitting, the level marker read in front of a folder, the merging of locations
 * and paths into TTargetPaths, the wildcard and filter rules, and the attribute and size matches.
 * The last test checks that Assign, Clear and the part setters of TSearchCriteria copy values
 * rather than share them, and that assigning a part of the wrong kind throws.
 */
#include "search/searchcriteria.h"
#include "search/pathfilter.h"
#include "search/targetpaths.h"

#include <gtest/gtest.h>

using namespace search;

TEST(SplitList, TrimsDropsEmptyAndRepeatsKeepingFirstSpelling) {
    // With case folding on, "*.TXT" repeats "*.txt" and is dropped; blanks are trimmed and empty
    // items vanish.
    EXPECT_EQ(splitList("*.txt; ;*.TXT;  *.doc ;;", true), (std::vector<std::string>{"*.txt", "*.doc"}));
    // Folders are compared case-sensitively: two spellings are two folders here.
    EXPECT_EQ(splitList("/Data;/data; /data", false), (std::vector<std::string>{"/Data", "/data"}));
}

TEST(LevelMarker, ReadsLevelsAndSubfolderMarks) {
    struct Case {
        const char* name;
        std::string text;
        std::string folder;
        bool subfolders;
        uint16_t min, max;
    };
    // Defaults of the criteria in every row: subfolders off, MinLevel 4, MaxLevel 7.
    const Case cases[] = {
        {"no marker keeps the defaults", "/data", "/data/", false, 4, 7},
        {"bare > turns subfolders on", ">/data", "/data/", true, 4, 7},
        {"single number is the deepest level", "2>/data", "/data/", true, 0, 2},
        {"range sets both", " 2 - 3 > /data", "/data/", true, 2, 3},
        {"< turns subfolders off", "</data", "/data/", false, 4, 7},
        {"non-number keeps max, min becomes 0", "x>/data", "/data/", true, 0, 7},
        {"non-number in a range keeps that bound", "1-y>/data", "/data/", true, 1, 7},
        {"negative wraps to 16 bits", "3--1>/data", "/data/", true, 3, 65535},
        {"hexadecimal", "$10>/data", "/data/", true, 0, 16},
        {"only the first > counts", "2>/a>b", "/a>b/", true, 0, 2},
        {"lexical clean-up", "/a/./b/../c//", "/a/c/", false, 4, 7},
        {"root", "/", "/", false, 4, 7},
        {"relative to the base folder", "rel/x", "/base/rel/x/", false, 4, 7},
        {"relative climbing out of the base folder", "../up", "/up/", false, 4, 7},
    };
    for (const auto& c : cases) {
        // After the text come the starting subfolder flag, MinLevel 4, MaxLevel 7 and the base
        // folder for relative entries; for "3--1>" the range reads 3 to -1, and -1 kept in 16 bits
        // becomes 65535.
        const LevelMarker m = readLevelMarker(c.text, false, 4, 7, "/base");
        EXPECT_EQ(m.folder, c.folder) << c.name;
        EXPECT_EQ(m.subfolders, c.subfolders) << c.name;
        EXPECT_EQ(m.minLevel, c.min) << c.name;
        EXPECT_EQ(m.maxLevel, c.max) << c.name;
    }
}

TEST(TargetPaths, MergesFoldersAndMasks) {
    TFileCriteria f;
    f.setFileName("*.txt; *.TXT ;;*.doc");
    f.setLocation("/data;2>/other;/data/");
    f.setPaths({"/data/*.log", "  ", "</x/", "/*.cfg", "3>/other/*.TXT"});
    const TTargetPaths& t = f.TargetPaths();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].Folder, "/data/");
    EXPECT_EQ(t[0].FileMasks, (std::vector<std::string>{"*.txt", "*.doc", "*.log"}));
    EXPECT_TRUE(t[0].Subfolders);
    EXPECT_EQ(t[1].Folder, "/other/");
    EXPECT_EQ(t[1].FileMasks, (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(t[1].MaxLevel, 3);  // the last mention wins
    EXPECT_EQ(t[2].Folder, "/x/");
    EXPECT_EQ(t[2].FileMasks, (std::vector<std::string>{"*.*"}));
    EXPECT_FALSE(t[2].Subfolders);
    EXPECT_EQ(t[3].Folder, "/");
    EXPECT_EQ(t[3].FileMasks, (std::vector<std::string>{"*.cfg"}));
}

TEST(TargetPaths, RelativeLocationsAndPathsAreTakenFromTheBaseFolder) {
    TFileCriteria f;
    f.setLocation("docs;/abs");
    f.setPaths({"2>src/*.cpp"});
    EXPECT_EQ(f.TargetPaths()[0].Folder, "/docs/") << "the root when no base folder is given";
    f.setBaseFolder("/home/user");
    const TTargetPaths& t = f.TargetPaths();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Folder, "/home/user/docs/");
    EXPECT_EQ(t[1].Folder, "/abs/");
    EXPECT_EQ(t[2].Folder, "/home/user/src/");
    EXPECT_EQ(t[2].MaxLevel, 2);
    TSearchCriteria copy;
    copy.Files().Assign(f);
    EXPECT_EQ(copy.Files().TargetPaths()[0].Folder, "/home/user/docs/") << "a copy keeps its base folder";
}

TEST(TargetPaths, EmptyNameMeansEverythingAndEmptyLocationNothing) {
    TFileCriteria f;
    // Without a location there is nothing to search, whatever the name; a location with an empty
    // name gets the single mask "*.*".
    EXPECT_TRUE(f.TargetPaths().empty());
    f.setLocation("/data");
    ASSERT_EQ(f.TargetPaths().size(), 1u);
    EXPECT_EQ(f.TargetPaths()[0].FileMasks, (std::vector<std::string>{"*.*"}));
}

TEST(TargetPaths, RebuiltAfterAChangeOnly) {
    TFileCriteria f;
    f.setLocation("/a");
    // TargetPaths is built on demand and kept: the address check shows an unchanged value keeps
    // the built list, while each real change below shows up in the next call.
    const TTargetPaths* first = &f.TargetPaths();
    f.setLocation("/a");  // the same value changes nothing
    EXPECT_EQ(&f.TargetPaths(), first);
    f.setMaxLevel(2);
    EXPECT_EQ(f.TargetPaths()[0].MaxLevel, 2);
    f.setPaths({"/b/*.x"});
    EXPECT_EQ(f.TargetPaths().size(), 2u);
    f.setSubfolders(false);
    EXPECT_FALSE(f.TargetPaths()[0].Subfolders);
}

TEST(FilterWildcard, StarRunsAndTrailingQuestionMarks) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // Letters compare without case, non-ASCII ones such as Ä and ä included; a ? after the last
    // literal may match one character or none but no more, so "a?" fails on "abc".
    const Case cases[] = {
        {"a*?", "a", true},  // the ? belongs to the star run
        {"a?", "a", true},   // trailing ? may match nothing once the text is used up
        {"a?", "ab", true},
        {"a?", "abc", false},
        {"a*b", "axxb", true},
        {"a*b", "axxbc", false},
        {"a*b*c", "abxbc", true},
        {"*.", "/r/README.", true},
        {"*.", "/r/a.txt", false},
        {"*/KEEP/*", "/r/keep/a.tmp", true},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"*ÄRGER*", "/r/ärger.txt", true},
        {"", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterWildcardMatch(c.pattern, c.text), c.match) << c.pattern << " vs " << c.text;
}

TEST(PathFilters, FirstMatchingFilterDecides) {
    // A filter without a sign excludes what it matches and one starting with > keeps it; the first
    // matching filter decides, so the keep rule must come before "*.tmp" to keep files under keep.
    const std::vector<std::string> keepBeforeTmp = {">*/keep/*", "*.tmp"};
    EXPECT_TRUE(passesFilters(keepBeforeTmp, "/r/keep/", "a.tmp"));
    EXPECT_FALSE(passesFilters(keepBeforeTmp, "/r/other/", "a.tmp"));
    EXPECT_TRUE(passesFilters(keepBeforeTmp, "/r/other/", "a.txt"));
    const std::vector<std::string> noExtension = {"*."};
    // Unlike the bare wildcard row, "*." as a filter here catches a name that has no dot at all.
    EXPECT_FALSE(passesFilters(noExtension, "/r/", "README"));
    EXPECT_TRUE(passesFilters(noExtension, "/r/", "a.txt"));
    // A leading < also excludes, and an empty filter list lets every file through.
    EXPECT_FALSE(passesFilters({"<*.txt"}, "/r/", "a.txt"));
    EXPECT_TRUE(passesFilters({}, "/r/", "a.txt"));
}

TEST(AttributesCriteria, DefaultsClearAndStatusMasks) {
    TAttributesCriteria a;
    // The default excludes the bits 0x02, 0x04 and 0x10, which the other tests use as Hidden,
    // System and a folder; Clear resets these to fsIgnore.
    EXPECT_EQ(a.mustHaveNone(), 0x16u);
    EXPECT_EQ(a.Hidden(), fsUnset);
    EXPECT_EQ(a.Readonly(), fsIgnore);
    a.Clear();
    EXPECT_EQ(a.Hidden(), fsIgnore);
    EXPECT_EQ(a.System(), fsIgnore);
    EXPECT_EQ(a.Directory(), fsIgnore);
    EXPECT_EQ(a.mustHaveNone(), 0u);
    a.setArchive(fsSet);
    a.setArchive(fsAnyUnset);  // moves the bit, never keeps two statuses
    EXPECT_EQ(a.mustHaveAll(), 0u);
    // 0x20 is the Archive bit, which fsAnyUnset now lists among the bits to be missing.
    EXPECT_EQ(a.mustLackAny(), 0x20u);
    EXPECT_EQ(a.Archive(), fsAnyUnset);
}

// fsSet and fsUnset demand or forbid one bit; fsAnySet passes when at least one bit of its group
// is present and fsAnyUnset when at least one is missing, as the Hidden and System pairs show.
TEST(AttributesCriteria, MatchRules) {
    struct Case {
        const char* name;
        std::function<void(TAttributesCriteria&)> setup;
        uint32_t attributes;
        bool match;
    };
    const Case cases[] = {
        {"must have: present", [](auto& a) { a.setReadonly(fsSet); }, 0x21, true},
        {"must have: absent", [](auto& a) { a.setReadonly(fsSet); }, 0x20, false},
        {"must not have: present", [](auto& a) { a.setHidden(fsUnset); }, 0x22, false},
        {"must not have: absent", [](auto& a) { a.setHidden(fsUnset); }, 0x20, true},
        {"any set: one of two", [](auto& a) { a.setHidden(fsAnySet); a.setSystem(fsAnySet); }, 0x04, true},
        {"any set: none", [](auto& a) { a.setHidden(fsAnySet); a.setSystem(fsAnySet); }, 0x20, false},
        {"any unset: both present", [](auto& a) { a.setHidden(fsAnyUnset); a.setSystem(fsAnyUnset); }, 0x06, false},
        {"any unset: one missing", [](auto& a) { a.setHidden(fsAnyUnset); a.setSystem(fsAnyUnset); }, 0x02, true},
    };
    for (const auto& c : cases) {
        TAttributesCriteria a;
        // Clear first, so the default Hidden, System and folder exclusions do not mix into a row.
        a.Clear();
        c.setup(a);
        EXPECT_EQ(a.Matches(c.attributes), c.match) << c.name;
    }
}

TEST(SizeCriteria, BoundsAreInclusive) {
    struct Case {
        int64_t min, max, size;
        bool match;
    };
    // A bound of 0 means no bound; 2097152 * 1024 is 2147483648, one past the largest 32-bit
    // signed value, so the last two rows check sizes and bounds at that edge.
    const Case cases[] = {{1024, 0, 1023, false}, {1024, 0, 1024, true}, {0, 1024, 1024, true},
                          {0, 1024, 1025, false}, {0, 0, 0, true},        {int64_t(2097152) * 1024, 0, 2147483647, false},
                          {int64_t(2097152) * 1024, 0, 2147483648, true}};
    for (const auto& c : cases) {
        TSizeCriteria s;
        s.setMin(c.min);
        s.setMax(c.max);
        TDirEntry e;
        e.Size = c.size;
        EXPECT_EQ(s.Matches(e), c.match) << c.min << ".." << c.max << " size " << c.size;
    }
}

TEST(Criteria, ClearAssignAndSetPartsCopy) {
    TSearchCriteria a;
    a.Files().setFileName("*.txt");
    a.Files().setFilters({"*.tmp"});
    a.Size().setMin(5);
    a.Content().setPhrase("straße");
    a.Content().setOptions(csoWholeWord);
    a.TimeStamp().setModifiedBefore(40000);
    TSearchCriteria b;
    b.Assign(a);
    EXPECT_EQ(b.Files().FileName(), "*.txt");
    EXPECT_EQ(b.Files().Filters(), a.Files().Filters());
    EXPECT_EQ(b.Size().Min(), 5);
    // Assign copies the derived variants too: Ansi holds the Windows-1252 form of the phrase and
    // Wide its UTF-16 form.
    EXPECT_EQ(b.Content().Variants().Ansi, "stra\xDF" "e");
    EXPECT_EQ(b.Content().Variants().Wide, u"straße");
    EXPECT_EQ(b.TimeStamp().ModifiedBefore(), 40000);
    b.Clear();
    EXPECT_EQ(b.Files().FileName(), "");
    // After Clear subfolders are on and Hidden is fsIgnore, unlike the fsUnset a new
    // TAttributesCriteria starts with.
    EXPECT_TRUE(b.Files().Subfolders());
    EXPECT_EQ(b.Attributes().Hidden(), fsIgnore);
    EXPECT_EQ(b.Content().Phrase(), "");
    EXPECT_EQ(b.Content().Options(), 0u);
    EXPECT_EQ(b.TimeStamp().ModifiedBefore(), 0);

    TSizeCriteria size;
    size.setMax(9);
    b.setSize(size);
    size.setMax(10);
    EXPECT_EQ(b.Size().Max(), 9);  // a copy, not the argument

    const TCustomCriteria& wrong = a.Size();
    // Assign through the base reference checks the part's kind, so a size part cannot be assigned
    // to file criteria.
    EXPECT_THROW(b.Files().Assign(wrong), EAssignError);
}
