// Directory loading: end record search, central headers with their repair,
// the recovery scan and the comments.
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

std::vector<TestEntry> threeEntries() {
    TestEntry a{.name = "a.txt", .data = "alpha"};
    TestEntry b{.name = "dir/b.txt", .data = std::string(5000, 'b'), .method = 8};
    TestEntry c{.name = "dir/", .data = "", .externalAttributes = 0x10};
    return {a, b, c};
}

std::vector<std::string> names(TOrvoUnZip& z) {
    std::vector<std::string> out;
    for (long i = 0; i < z.EntryCount(); ++i) out.push_back(z.EntryPath(i));
    return out;
}

template <class E>
std::string failureOf(TOrvoUnZip& z) {
    try {
        z.LoadDirectory();
    } catch (const E& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

class Directory : public testing::Test {
protected:
    testsupport::TempDir tmp;
    TOrvoUnZip zip;
    void load(const std::string& bytes, const std::string& name = "t.zip") {
        writeFile(tmp.file(name), bytes);
        zip.SetZipName(tmp.file(name));
        zip.LoadDirectory();
    }
};

TEST_F(Directory, ReadsEntriesInDataOrder) {
    load(buildZip(threeEntries()));
    EXPECT_EQ(names(zip), (std::vector<std::string>{"a.txt", "dir/b.txt", "dir/"}));
    EXPECT_EQ(zip.EntryName(1), "b.txt");
    EXPECT_EQ(zip.EntrySize(1), 5000u);
    EXPECT_EQ(zip.EntryMethod(1), 8);
    EXPECT_FALSE(zip.IsDamaged());
    EXPECT_THROW(zip.EntryName(3), EListError);
}

TEST_F(Directory, CentralOrderDoesNotMatterDataOrderDoes) {
    load(buildZip(threeEntries(), {.reverseCentral = true}));
    EXPECT_EQ(names(zip), (std::vector<std::string>{"a.txt", "dir/b.txt", "dir/"}));
    EXPECT_FALSE(zip.IsDamaged());
}

TEST_F(Directory, EmptyFileIsAnEmptyArchive) {
    load("");
    EXPECT_EQ(zip.EntryCount(), 0);
}

TEST_F(Directory, ShortFileIsIncompleteOrNotAZip) {
    writeFile(tmp.file("short.zip"), std::string(21, 'x'));
    zip.SetZipName(tmp.file("short.zip"));
    // Tolerated by LoadDirectory under the default mode, refused by extraction.
    EXPECT_NO_THROW(zip.LoadDirectory());
    EXPECT_EQ(zip.EntryCount(), 0);
    try {
        zip.ExtractArchive();
        FAIL();
    } catch (const EIncompleteZip& e) {
        EXPECT_STREQ(e.what(), "Incomplete Zip File");
    }
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeNotAZip;
    EXPECT_EQ(failureOf<ENotAZipFile>(zip), "Not a valid zip file!");
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    EXPECT_EQ(failureOf<EBadZipFile>(zip), "Not a valid zip file!");
}

TEST_F(Directory, FindsEndRecordBehindLongestComment) {
    load(buildZip(threeEntries(), {.archiveComment = std::string(65535, 'c')}));
    EXPECT_EQ(zip.EntryCount(), 3);
    EXPECT_TRUE(zip.HasArchiveComment());
    EXPECT_EQ(zip.ArchiveComment().size(), 65535u);
}

TEST_F(Directory, EndRecordNearestTheEndWins) {
    std::string first = buildZip({TestEntry{.name = "old.txt", .data = "x"}});
    // A second archive written behind the first (offsets from the file start).
    load(buildZip({TestEntry{.name = "new.txt", .data = "y"}}, {.prefix = first}));
    EXPECT_EQ(names(zip), (std::vector<std::string>{"new.txt"}));
}

TEST_F(Directory, ArchiveAndEntryComments) {
    auto entries = threeEntries();
    entries[0].comment = "first entry";
    load(buildZip(entries, {.archiveComment = "the archive"}));
    EXPECT_EQ(zip.ArchiveComment(), "the archive");
    EXPECT_EQ(zip.EntryComment(0), "first entry");
    EXPECT_EQ(zip.EntryComment(1), "");
}

TEST_F(Directory, RepairsOneOverlongExtraLength) {
    auto entries = threeEntries();
    entries[0].extraLengthLie = 9;
    load(buildZip(entries));
    EXPECT_EQ(zip.EntryCount(), 3);
    EXPECT_FALSE(zip.IsDamaged());
    EXPECT_EQ(zip.Entry(0).CentralExtraLength, 0);
}

TEST_F(Directory, WrongCentralOffsetFallsBackToRecoveryScan) {
    load(buildZip(threeEntries(), {.centralOffsetDelta = 7}));
    EXPECT_TRUE(zip.IsDamaged());
    EXPECT_EQ(names(zip), (std::vector<std::string>{"a.txt", "dir/b.txt", "dir/"}));
}

TEST_F(Directory, DuplicateCentralHeadersAreDamage) {
    load(buildZip(threeEntries(), {.duplicateFirstHeader = true}));
    EXPECT_TRUE(zip.IsDamaged());
    EXPECT_EQ(zip.EntryCount(), 3);
}

TEST_F(Directory, SelfExtractorWithRelativeOffsetsIsScannedFrom14000) {
    std::string stub(20000, 'S');
    stub.replace(100, 4, "PK\3\4");  // a false signature inside the stub is never seen
    load(buildZip(threeEntries(), {.prefix = stub, .offsetsFromPrefix = false}), "prog.exe");
    EXPECT_TRUE(zip.IsDamaged());
    EXPECT_EQ(zip.EntryCount(), 3);
    EXPECT_EQ(zip.Entry(0).localHeaderOffset64(), 20000u);
}

TEST_F(Directory, PrependedDataWithAbsoluteOffsetsNeedsNoRepair) {
    load(buildZip(threeEntries(), {.prefix = std::string(3000, 'P')}));
    EXPECT_FALSE(zip.IsDamaged());
    EXPECT_EQ(zip.EntryCount(), 3);
}

TEST_F(Directory, TruncatedArchivesNeverCrash) {
    std::string whole = buildZip(threeEntries(), {.archiveComment = "c"});
    for (size_t cut : {size_t(10), size_t(40), whole.size() / 2, whole.size() - 30, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        writeFile(tmp.file("cut.zip"), whole.substr(0, cut));
        TOrvoUnZip z;
        z.SetZipName(tmp.file("cut.zip"));
        try {
            z.LoadDirectory();
        } catch (const EOrvoZipException&) {
        }
    }
}

TEST_F(Directory, NamesFollowTheOemAnsiRules) {
    std::vector<TestEntry> entries{TestEntry{.name = "\x84.txt", .data = "1"},
                                   TestEntry{.name = "\xC3\xA4-utf.txt", .data = "2"}};
    load(buildZip(entries));
    EXPECT_EQ(zip.EntryName(0), "\xC3\xA4.txt");
    EXPECT_EQ(zip.EntryName(1), "\xC3\xA4-utf.txt");
}

TEST_F(Directory, SameNameKeepsTheLoadedDirectory) {
    load(buildZip(threeEntries()));
    zip.SetZipName(tmp.file("t.zip"));
    EXPECT_EQ(zip.EntryCount(), 3);
    zip.CloseArchive();
    EXPECT_EQ(zip.EntryCount(), 0);
    EXPECT_EQ(zip.ZipName(), "");
}

TEST_F(Directory, RecoveryScanHonoursCancel) {
    writeFile(tmp.file("junk.zip"), std::string(200000, '\0'));
    zip.SetZipName(tmp.file("junk.zip"));
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    int pumped = 0;
    zip.Ui.processMessages = [&] {
        if (++pumped == 3) zip.AbortOperation();
    };
    EXPECT_EQ(failureOf<EUserCanceled>(zip), "User Aborted Operation");
    EXPECT_EQ(pumped, 3);
    // The request does not outlive the operation.
    zip.Ui.processMessages = nullptr;
    EXPECT_EQ(failureOf<EBadZipFile>(zip), "Not a valid zip file!");
}

TEST_F(Directory, NameEndingInQuestionMarkAsksForTheFile) {
    std::string real = tmp.file("picked.zip");
    writeFile(real, buildZip(threeEntries()));
    zip.Ui.chooseZipFile = [&]() -> std::optional<std::string> { return real; };
    zip.SetZipName("?");
    EXPECT_EQ(zip.ZipName(), real);
    zip.Ui.chooseZipFile = []() -> std::optional<std::string> { return std::nullopt; };
    try {
        zip.SetZipName("other?");
        FAIL();
    } catch (const EUserCanceled& e) {
        EXPECT_STREQ(e.what(), "User canceled setting zip file name.");
    }
    EXPECT_EQ(zip.ZipName(), real);
}

TEST_F(Directory, SortedViewByName) {
    load(buildZip(threeEntries()));
    zip.SortMode = TZipSortMode::ByName;
    const TSortedZip& v = zip.View();
    EXPECT_EQ(v.at(0).fullName(), "a.txt");
    EXPECT_EQ(v.at(1).fullName(), "dir/");
}
