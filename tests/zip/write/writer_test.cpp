// Creating archives with TOrvoZip, read back with the engine's own reader.
#include "writetestkit.h"
#include "tests/support/fakeprompts.h"
#include "zip/OrvoUnZip.h"
#include "zip/write/OrvoZip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace orvo::zip;
using namespace ziptest;

namespace {

// One component per test, reused for every write in it; the helpers read back through fresh
// readers.
class Writer : public testing::Test {
protected:
    testsupport::TempDir dir;
    TOrvoZip zip;
    std::string archive = dir.file("out.zip");

    long write(std::vector<std::string> items) {
        zip.SetZipName(archive);
        zip.FilesList = std::move(items);
        return zip.WriteArchive();
    }
    // Entry names in the order of the archive, and the reader's check of them.
    std::vector<std::string> names() {
        TOrvoUnZip r;
        r.SetZipName(archive);
        r.LoadDirectory();
        std::vector<std::string> out;
        for (long i = 0; i < r.EntryCount(); ++i) out.push_back(r.EntryPath(i));
        return out;
    }
    // Tests every entry with the given password and returns how many pass, 0 for a wrong password
    // in these tests.
    long testedGood(const std::string& password = "") {
        TOrvoUnZip r;
        r.SetZipName(archive);
        r.DoAll = true;
        r.Password = password;
        return r.TestArchive();
    }
    // A copy of one header, so it outlives the reader.
    TZipHeaderInfo entry(long i) {
        TOrvoUnZip r;
        r.SetZipName(archive);
        r.LoadDirectory();
        return r.Entry(i);
    }
};

// method is 0 for stored and 8 for deflate; levelFlags is bits 1 and 2 of the general-purpose
// flags.
struct LevelCase {
    const char* label;
    int level;
    uint16_t method;
    uint16_t levelFlags;
};

class WriterLevels : public Writer, public testing::WithParamInterface<LevelCase> {};

// Levels 0 and 1 both set 0x0004, 6 sets neither bit and 9 sets 0x0002. The file sits in src/ but
// its name is stored without the folder, and the external attributes carry the DOS archive bit
// 0x20.
TEST_P(WriterLevels, MethodAndFlagsFollowTheLevel) {
    const auto& c = GetParam();
    zip.PackLevel = c.level;
    const std::string f = dir.write("src/a.txt", textContent(20000, 1));
    ASSERT_EQ(write({f}), 1);
    const TZipHeaderInfo e = entry(0);
    EXPECT_EQ(e.Method, c.method);
    EXPECT_EQ(e.Flags & 0x0006, c.levelFlags);
    EXPECT_EQ(e.fullName(), "a.txt");
    EXPECT_EQ(e.InternalAttributes, 0);
    EXPECT_EQ(e.ExternalAttributes & 0x20u, 0x20u);
    EXPECT_EQ(testedGood(), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, WriterLevels,
                         testing::Values(LevelCase{"StoredWithLowLevelFlag", 0, 0, 0x0004},
                                         LevelCase{"FastestDeflate", 1, 8, 0x0004},
                                         LevelCase{"DefaultDeflate", 6, 8, 0},
                                         LevelCase{"BestDeflate", 9, 8, 0x0002}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Writer, NoCompressListStoresMatchingFiles) {
    // The pattern stores p.png although its text content would compress, while t.txt is deflated.
    zip.NoCompressList = {"*.png"};
    ASSERT_EQ(write({dir.write("src/p.png", textContent(5000, 2)), dir.write("src/t.txt", textContent(5000, 3))}), 2);
    EXPECT_EQ(entry(0).Method, 0);
    EXPECT_EQ(entry(1).Method, 8);
}

// Bit 0 marks encryption, and the compressed size includes the 12-byte encryption header before
// the data.
TEST_F(Writer, TraditionalEncryptionChecksWithThePasswordOnly) {
    zip.Password = "secret";
    const std::string f = dir.write("src/a.txt", textContent(3000, 4));
    ASSERT_EQ(write({f}), 1);
    EXPECT_EQ(entry(0).Flags & 0x0001, 0x0001);
    EXPECT_EQ(entry(0).compressedSize64() > 12, true);
    EXPECT_EQ(testedGood("secret"), 1);
    EXPECT_EQ(testedGood("wrong"), 0);
}

TEST_F(Writer, EncryptionHeadersAreNotRepeated) {
    // Ten unpredictable bytes per header: the same file and password never
    // give the same encrypted bytes twice.
    const std::string f = dir.write("src/a.txt", "same content");
    zip.Password = "pw";
    write({f});
    const std::string first = readAll(archive);
    ::unlink(archive.c_str());
    zip.Password = "pw";
    write({f});
    const std::string second = readAll(archive);
    ASSERT_EQ(first.size(), second.size());
    // Equal sizes keep both files aligned, so offset 35 is where the encryption header starts in
    // each.
    const size_t dataAt = 30 + 5;  // local header + "a.txt"
    EXPECT_NE(first.substr(dataAt, 10), second.substr(dataAt, 10));
}

// With esAES256 the entry carries AES info of strength 3 and the default vendor version 1, and the
// reader reports method 8, the compression really used.
TEST_F(Writer, AesEntriesCarryTheRealMethodAndVerify) {
    zip.Password = "secret";
    zip.EncryptStrength = TEncryptStrength::esAES256;
    ASSERT_EQ(write({dir.write("src/a.txt", textContent(70000, 5))}), 1);
    const TZipHeaderInfo e = entry(0);
    ASSERT_TRUE(e.AesInfo);
    EXPECT_EQ(e.AesInfo->strength, 3);
    EXPECT_EQ(e.AesInfo->vendorVersion, 1);
    EXPECT_EQ(e.Method, 8);
    EXPECT_EQ(testedGood("secret"), 1);
    EXPECT_EQ(testedGood("other"), 0);
}

// The archive lies inside the walked folder and must not be added to itself; .hidden is left out
// by default and skip.log by ExcludeList, reported with its full path. The walk's order is not
// checked, hence the sort.
TEST_F(Writer, FolderPatternWalksSubfoldersAndLeavesHiddenFilesAndTheArchiveOut) {
    dir.write("src/a.txt", "a");
    dir.write("src/.hidden", "h");
    dir.write("src/sub/b.txt", "b");
    dir.write("src/sub/deep/c.txt", "c");
    dir.write("src/skip.log", "l");
    archive = dir.file("src/out.zip");
    zip.SetRootDir(dir.file("src"));
    zip.SetRelativePaths(true);
    zip.ExcludeList = {"*.log"};
    std::vector<std::string> excluded;
    zip.OnSkippingFile = [&](TOrvoUnZip&, TSkipReason r, const std::string& n, long, bool&) {
        if (r == TSkipReason::srExcludeList) excluded.push_back(n);
    };
    ASSERT_EQ(write({dir.file("src") + "/*.*"}), 3);
    auto got = names();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"a.txt", "sub/b.txt", "sub/deep/c.txt"}));
    EXPECT_EQ(excluded, std::vector<std::string>{dir.file("src/skip.log")});
}

TEST_F(Writer, UpdatedArchiveNamedRelativelyIsNotAddedToItself) {
    dir.write("src/a.txt", "a");
    const std::string cwd = std::filesystem::current_path().string();
    // With src as working folder, self.zip is relative and lands among the files it zips; the
    // second write on the same component replaces rather than adds, and both must leave the
    // archive itself out.
    std::filesystem::current_path(dir.file("src"));
    zip.SetZipName("self.zip");
    zip.FilesList = {dir.file("src") + "/*.*"};
    const long first = zip.WriteArchive();
    zip.FilesList = {dir.file("src") + "/*.*"};
    zip.ZipAction = TZipAction::zaReplace;
    const long second = zip.WriteArchive();
    // The working folder goes back before the checks so later tests start from it.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The component's own loaded directory also holds just the one entry.
    EXPECT_EQ(zip.EntryCount(), 1);
}

// With no root set the whole path is stored, minus its leading slash; Recurse reaches the file in
// sub/.
TEST_F(Writer, WithoutRelativePathsTheFullPathIsStoredLessItsRoot) {
    dir.write("src/sub/b.txt", "b");
    zip.SetStorePaths(true);
    zip.Recurse = true;
    ASSERT_EQ(write({dir.file("src") + "/*.*"}), 1);
    EXPECT_EQ(names(), std::vector<std::string>{dir.file("src/sub/b.txt").substr(1)});
}

// The leading '|' turns off recursion for this pattern even with Recurse on, so sub/b.txt is left
// out; IncludeHiddenFiles admits .hidden.
TEST_F(Writer, IncludeHiddenAndNoRecursionMarker) {
    dir.write("src/.hidden", "h");
    dir.write("src/sub/b.txt", "b");
    zip.IncludeHiddenFiles = true;
    zip.Recurse = true;
    ASSERT_EQ(write({"|" + dir.file("src") + "/*"}), 1);
    EXPECT_EQ(names(), std::vector<std::string>{".hidden"});
}

// a.txt is listed after the pattern but stored first: plain items go before files found by
// patterns.
TEST_F(Writer, PlainItemsComeBeforeTheFilesOfPatterns) {
    dir.write("src/sub/b.txt", "b");
    const std::string a = dir.write("src/a.txt", "a");
    zip.SetRootDir(dir.file("src"));
    zip.SetRelativePaths(true);
    ASSERT_EQ(write({dir.file("src/sub") + "/*.*", a}), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
}

// A.txt and a.txt collide when case is ignored; the first listed stays and the second is reported
// as srNoOverwrite.
TEST_F(Writer, NamesDifferingOnlyInCaseKeepTheFirst) {
    const std::string upper = dir.write("x/A.txt", "first");
    const std::string lower = dir.write("y/a.txt", "second");
    std::vector<TSkipReason> reasons;
    zip.OnSkippingFile = [&](TOrvoUnZip&, TSkipReason r, const std::string&, long, bool&) { reasons.push_back(r); };
    EXPECT_EQ(write({upper, lower}), 1);
    EXPECT_EQ(names(), std::vector<std::string>{"A.txt"});
    EXPECT_EQ(reasons, std::vector<TSkipReason>{TSkipReason::srNoOverwrite});
}

// The nonexistent path is reported as given and the remaining item is still written.
TEST_F(Writer, MissingItemIsReportedAndLeftOut) {
    std::vector<std::string> missing;
    zip.OnNoSuchFile = [&](TOrvoZip&, const std::string& n) { missing.push_back(n); };
    EXPECT_EQ(write({dir.file("nothing.txt"), dir.write("a.txt", "a")}), 1);
    EXPECT_EQ(missing, std::vector<std::string>{dir.file("nothing.txt")});
}

TEST_F(Writer, ArchiveAndEntryCommentsAreWritten) {
    zip.OnStartZipInfo = [](TOrvoZip&, long, uint64_t, TEndCentral& end, bool&) { end.setComment("archive note"); };
    zip.OnStartZip = [](TOrvoZip&, const std::string&, TZipHeaderInfo& h, bool&) { h.Comment = "entry note"; };
    ASSERT_EQ(write({dir.write("a.txt", "a")}), 1);
    TOrvoUnZip r;
    r.SetZipName(archive);
    r.LoadDirectory();
    EXPECT_EQ(r.ArchiveComment(), "archive note");
    EXPECT_EQ(r.EntryComment(0), "entry note");
}

// The folder entry sub/ is written before its file, stored with no data and the DOS directory bit
// 0x10; src, the root, gets no entry.
TEST_F(Writer, FolderEntriesWhenAsked) {
    dir.write("src/sub/b.txt", "b");
    zip.SetRootDir(dir.file("src"));
    zip.SetRelativePaths(true);
    zip.AddDirEntriesOnRecurse = true;
    ASSERT_EQ(write({dir.file("src") + "/*.*"}), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"sub/", "sub/b.txt"}));
    const TZipHeaderInfo folder = entry(0);
    EXPECT_EQ(folder.Method, 0);
    EXPECT_EQ(folder.ExternalAttributes & 0x10u, 0x10u);
    EXPECT_EQ(folder.uncompressedSize64(), 0u);
}

// Forty files of growing sizes, 1000 + 997 * i bytes; start and end events arrive in list order
// and the last total percentage is 100.
TEST_F(Writer, ProgressEndsAtOneHundredAndEventsComeInEntryOrder) {
    std::vector<std::string> started, ended;
    int lastTotal = -1;
    zip.OnStartZip = [&](TOrvoZip&, const std::string& n, TZipHeaderInfo&, bool&) { started.push_back(n); };
    zip.OnEndZip = [&](TOrvoZip&, const std::string& n, uint64_t, uint64_t, uint64_t) { ended.push_back(n); };
    zip.OnTotalPercentDone = [&](TOrvoUnZip&, int p) { lastTotal = p; };
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) files.push_back(dir.write("f" + std::to_string(i), textContent(1000 + 997 * i, i)));
    ASSERT_EQ(write(files), 40);
    EXPECT_EQ(started, files);
    EXPECT_EQ(ended, files);
    EXPECT_EQ(lastTotal, 100);
    EXPECT_EQ(testedGood(), 40);
}

TEST_F(Writer, FileThatGrowsWhileReadIsTakenWholeWithANotice) {
    const std::string f = dir.write("grow.txt", textContent(10000, 3));
    zip.WholeFileLimit = 0;  // read by the writing thread, after the start event
    // The handler appends 13 bytes, so the entry holds 10000 + 13 = 10013 bytes and an information
    // prompt names the file.
    zip.OnStartZip = [&](TOrvoZip&, const std::string& n, TZipHeaderInfo&, bool&) {
        FILE* out = std::fopen(n.c_str(), "ab");
        std::fputs("and some more", out);
        std::fclose(out);
    };
    testsupport::FakePrompts notices;
    zip.Ui.prompts = &notices;
    ASSERT_EQ(write({f}), 1);
    EXPECT_EQ(notices.asked(), (std::vector<testsupport::FakePrompts::Asked>{
                                   {"information", f, "\r\nThe file changed while it was being zipped."}}));
    EXPECT_EQ(entry(0).uncompressedSize64(), 10013u);
    EXPECT_EQ(testedGood(), 1);
}

TEST_F(Writer, FileThatShrinksWhileReadIsLeftOutAndItsOldEntryStays) {
    // Runs once into a new archive and once as an update of an archive holding the old content.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "new archive");
        // Each pass starts without an archive; the update pass writes its own first.
        std::remove(archive.c_str());
        const std::string keep = dir.write("keep.txt", "kept");
        const std::string f = dir.write("shrink.txt", "the old content");
        if (update) ASSERT_EQ(write({keep, f}), 2);
        // The file grows to 300000 bytes and the start handler cuts it to 70000 before it is read,
        // so the read comes up short.
        dir.write("shrink.txt", textContent(300000, 4));
        zip.WholeFileLimit = 0;  // read by the writing thread, after the start event
        zip.ZipAction = TZipAction::zaReplace;
        zip.OnStartZip = [&](TOrvoZip&, const std::string& n, TZipHeaderInfo&, bool&) {
            if (n == f) ASSERT_EQ(::truncate(n.c_str(), 70000), 0);
        };
        std::vector<std::pair<TSkipReason, std::string>> skips;
        zip.OnSkippingFile = [&](TOrvoUnZip&, TSkipReason r, const std::string& n, long, bool&) {
            skips.emplace_back(r, n);
        };
        testsupport::FakePrompts prompts;
        zip.Ui.prompts = &prompts;
        // Only keep.txt counts; shrink.txt is reported as srFileChanged, with one prompt whose
        // caption is its path.
        EXPECT_EQ(write({keep, f}), 1);
        // The handlers capture this pass's locals by reference; clearing them keeps the next
        // pass's first write from calling them after those locals are gone.
        zip.OnStartZip = nullptr;
        zip.Ui.prompts = nullptr;
        EXPECT_EQ(skips, (std::vector<std::pair<TSkipReason, std::string>>{{TSkipReason::srFileChanged, f}}));
        std::vector<std::string> notices;
        for (const auto& asked : prompts.asked()) notices.push_back(asked.caption);
        EXPECT_EQ(notices, std::vector<std::string>{f});
        EXPECT_EQ(testedGood(), update ? 2 : 1);
        // On update the earlier entry stays with its old content; in a new archive only keep.txt
        // is there.
        if (update) {
            EXPECT_EQ(extractedFile(archive, dir.file("x"), "shrink.txt"), "the old content");
        } else {
            EXPECT_EQ(names(), std::vector<std::string>{"keep.txt"});
        }
    }
}

// Dispose deletes each source after zipping unless OnDisposeFile sets skip, which it does only for
// b.
TEST_F(Writer, DisposeDeletesTheSourcesUnlessTheHandlerSkips) {
    const std::string a = dir.write("a.txt", "a"), b = dir.write("b.txt", "b");
    zip.Dispose = true;
    zip.OnDisposeFile = [&](TOrvoZip&, const std::string& n, bool& skip) { skip = n == b; };
    ASSERT_EQ(write({a, b}), 2);
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b));
}

// After writing, the component's directory is the new archive and FilesList is emptied.
TEST_F(Writer, LoadedDirectoryIsTheNewArchive) {
    ASSERT_EQ(write({dir.write("a.txt", "a"), dir.write("b.txt", "b")}), 2);
    EXPECT_EQ(zip.EntryCount(), 2);
    EXPECT_EQ(zip.EntryPath(1), "b.txt");
    EXPECT_TRUE(zip.FilesList.empty());
}

}  // namespace
