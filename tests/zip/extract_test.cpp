// Extraction behaviour on archives built for each case: targets and their
// confinement, overwrite rules, passwords, damaged data, cancel, events.
#include "base/fileattr.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"
#include "zip/zipcrypto.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

using namespace orvo::zip;
using namespace ziptest;

namespace {

// Every path below root, relative, sorted ("/" after folders).
std::vector<std::string> tree(const std::string& root) {
    std::vector<std::string> out;
    for (auto& p : std::filesystem::recursive_directory_iterator(root))
        out.push_back(std::filesystem::relative(p.path(), root).string() + (p.is_directory() ? "/" : ""));
    std::sort(out.begin(), out.end());
    return out;
}

struct Skip {
    TSkipReason reason;
    long index;
};

}  // namespace

class Extract : public testing::Test {
protected:
    testsupport::TempDir tmp;
    TOrvoUnZip zip;
    std::vector<Skip> skips;
    std::vector<long> badCrc;
    std::string dest;

    void SetUp() override {
        dest = tmp.file("out");
        zip.SetDestDir(dest + "/");
        zip.DoAll = true;
        zip.RecreateDirs = true;
        zip.OnSkippingFile = [this](TOrvoUnZip&, TSkipReason r, const std::string&, long i, bool&) {
            skips.push_back({r, i});
        };
        zip.OnBadCRC = [this](TOrvoUnZip&, uint32_t, uint32_t, long i) { badCrc.push_back(i); };
    }
    void use(const std::vector<TestEntry>& entries, const BuildOptions& o = {}) {
        tmp.write("in/t.zip", buildZip(entries, o));
        zip.SetZipName(tmp.file("in/t.zip"));
    }
};

TEST_F(Extract, RecreatesFoldersAndSetsTimes) {
    use({TestEntry{.name = "top.txt", .data = "top"}, TestEntry{.name = "d/e/deep.txt", .data = "deep", .method = 8},
         TestEntry{.name = "empty/", .externalAttributes = 0x10}});
    EXPECT_EQ(zip.ExtractArchive(), 3);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"d/", "d/e/", "d/e/deep.txt", "empty/", "top.txt"}));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/d/e/deep.txt"), "deep");
    struct stat st{};
    ASSERT_EQ(::stat((dest + "/top.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, zip.EntryDateTime(0));
    EXPECT_TRUE(skips.empty());
}

TEST_F(Extract, WithoutRecreateDirsEverythingGoesIntoDestDir) {
    zip.RecreateDirs = false;
    use({TestEntry{.name = "d/e/deep.txt", .data = "deep"}, TestEntry{.name = "empty/", .externalAttributes = 0x10}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"deep.txt"}));
}

TEST_F(Extract, RetainsReadOnlyAttribute) {
    use({TestEntry{.name = "ro.txt", .data = "x", .externalAttributes = 0x21}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_TRUE(base::fileattr::isReadOnly(dest + "/ro.txt", false));
}

struct HostileName {
    const char* label;
    std::string name;
};
void PrintTo(const HostileName& c, std::ostream* os) { *os << c.label; }

class Confinement : public Extract, public testing::WithParamInterface<HostileName> {};

TEST_P(Confinement, RefusedAndNothingLeavesDestDir) {
    use({TestEntry{.name = GetParam().name, .data = "payload"}});
    EXPECT_EQ(zip.ExtractArchive(), 0);
    EXPECT_EQ(tree(tmp.path()), (std::vector<std::string>{"in/", "in/t.zip", "out/"}));
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].reason, TSkipReason::srCreateError);
}

INSTANTIATE_TEST_SUITE_P(Names, Confinement,
                         testing::Values(HostileName{"ParentAtStart", "../evil.txt"},
                                         HostileName{"ParentInside", "a/../../evil.txt"},
                                         HostileName{"BackslashParent", "a\\..\\..\\evil.txt"},
                                         HostileName{"NulInName", std::string("a\0b.txt", 7)},
                                         HostileName{"DriveThenParent", "C:/../evil.txt"}),
                         [](const auto& info) { return info.param.label; });

TEST_F(Extract, LinkedFolderInDestDirIsNotFollowed) {
    tmp.mkdir("elsewhere");
    tmp.mkdir("out");
    std::filesystem::create_directory_symlink(tmp.file("elsewhere"), dest + "/link");
    use({TestEntry{.name = "link/x.txt", .data = "payload"}});
    EXPECT_EQ(zip.ExtractArchive(), 0);
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].reason, TSkipReason::srCreateError);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.file("elsewhere")));
}

TEST_F(Extract, LinkAtTheTargetIsReplacedNotWrittenThrough) {
    std::string outside = tmp.write("elsewhere/keep.txt", "untouched");
    tmp.mkdir("out");
    std::filesystem::create_symlink(outside, dest + "/x.txt");
    zip.OverwriteMode = TUZOverwriteMode::Always;
    use({TestEntry{.name = "x.txt", .data = "payload"}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(testsupport::TempDir::read(outside), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(dest + "/x.txt"));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/x.txt"), "payload");
}

TEST_F(Extract, AbsoluteAndDriveFoldersLandBelowDestDir) {
    use({TestEntry{.name = "/abs/x.txt", .data = "1"}, TestEntry{.name = "C:\\data\\y.txt", .data = "2"}});
    EXPECT_EQ(zip.ExtractArchive(), 2);
    EXPECT_EQ(testsupport::TempDir::read(dest + "/abs/x.txt"), "1");
    EXPECT_EQ(testsupport::TempDir::read(dest + "/data/y.txt"), "2");
}

TEST_F(Extract, BadCrcLeavesExistingFileAndNoTemporaryFile) {
    tmp.write("out/a.txt", "precious");
    zip.OverwriteMode = TUZOverwriteMode::Always;
    use({TestEntry{.name = "a.txt", .data = "replacement", .forceCrc = true, .crc = 0x12345678},
         TestEntry{.name = "b.txt", .data = "fine"}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(badCrc, std::vector<long>{0});
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/a.txt"), "precious");
}

TEST_F(Extract, StoredCrcZeroIsNeverBad) {
    use({TestEntry{.name = "a.txt", .data = "anything", .forceCrc = true, .crc = 0}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_TRUE(badCrc.empty());
}

TEST_F(Extract, DataLongerThanDeclaredFailsItsCheck) {
    use({TestEntry{.name = "big.txt", .data = std::string(100000, 'z'), .method = 8, .forceSize = true,
                   .uncompressedSize = 10},
         TestEntry{.name = "ok.txt", .data = "ok"}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(badCrc, std::vector<long>{0});
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"ok.txt"}));
}

struct SizeLie {
    const char* label;
    TestEntry entry;
    std::string decoded;  // what the reader gets out of the data before it stops
};
void PrintTo(const SizeLie& c, std::ostream* os) { *os << c.label; }

class DeclaredSize : public Extract, public testing::WithParamInterface<SizeLie> {};

TEST_P(DeclaredSize, DataOfAnotherLengthFailsWithTheComputedCrc) {
    const SizeLie& c = GetParam();
    std::vector<std::pair<uint32_t, uint32_t>> crcs;
    zip.OnBadCRC = [&](TOrvoUnZip&, uint32_t calc, uint32_t stored, long i) {
        badCrc.push_back(i);
        crcs.emplace_back(calc, stored);
    };
    use({c.entry, TestEntry{.name = "ok.txt", .data = "ok"}});
    EXPECT_EQ(zip.TestArchive(), 1);
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(badCrc, (std::vector<long>{0, 0}));
    ASSERT_EQ(crcs.size(), 2u);
    EXPECT_EQ(crcs[0].first, crcOf(c.decoded));
    EXPECT_EQ(crcs[0].second, crcOf(c.entry.data));
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"ok.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lies, DeclaredSize,
    testing::Values(SizeLie{"StoredDeclaringFarMore",
                            TestEntry{.name = "x.bin", .data = "abc", .forceSize = true, .uncompressedSize = 4294967280u},
                            "abc"},
                    SizeLie{"DeflatedDeclaringMore",
                            TestEntry{.name = "x.bin", .data = std::string(5000, 'q'), .method = 8, .forceSize = true,
                                      .uncompressedSize = 6000},
                            std::string(5000, 'q')},
                    SizeLie{"StoredDeclaringLess",
                            TestEntry{.name = "x.bin", .data = "0123456789ABCDEF", .forceSize = true,
                                      .uncompressedSize = 10},
                            "0123456789ABCDEF"}),
    [](const auto& info) { return info.param.label; });

TEST_F(Extract, DataRunningPastTheFileIsPrematureEnd) {
    use({TestEntry{.name = "cut.txt", .data = "short", .forceSize = true, .uncompressedSize = 1 << 30,
                   .forceCompressed = true, .compressedSize = 1 << 30}});
    tmp.write("out/cut.txt", "old");
    zip.OverwriteMode = TUZOverwriteMode::Always;
    try {
        zip.ExtractArchive();
        FAIL();
    } catch (const EFatalUnzipError& e) {
        EXPECT_STREQ(e.what(), "Premature end of file reached");
    }
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"cut.txt"}));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/cut.txt"), "old");
}

TEST_F(Extract, DamagedDataNamesTheEntryAndEndsTheExtractionWithoutAHandler) {
    tmp.write("in/t.zip", zipWithDamagedMiddleEntry());
    zip.SetZipName(tmp.file("in/t.zip"));
    try {
        zip.ExtractArchive();
        FAIL() << "no exception";
    } catch (const EZCompressionError& e) {
        EXPECT_STREQ(e.what(), "bad.bin: damaged compressed data (error after 0 of 5000 bytes)");
    }
    EXPECT_EQ(tree(dest), std::vector<std::string>{"one.txt"});
}

TEST_F(Extract, DamagedDataGoesToTheHandlerAndTheNextEntriesFollow) {
    tmp.write("in/t.zip", zipWithDamagedMiddleEntry());
    zip.SetZipName(tmp.file("in/t.zip"));
    std::vector<std::pair<long, std::string>> errors;
    zip.OnEntryError = [&](TOrvoUnZip&, long i, const EOrvoZipException& e) {
        EXPECT_TRUE(dynamic_cast<const EZCompressionError*>(&e));
        errors.emplace_back(i, e.what());
    };
    std::vector<int> totals;
    zip.OnTotalPercentDone = [&](TOrvoUnZip&, int p) { totals.push_back(p); };
    EXPECT_EQ(zip.ExtractArchive(), 2);
    EXPECT_EQ(errors, (std::vector<std::pair<long, std::string>>{
                          {1, "bad.bin: damaged compressed data (error after 0 of 5000 bytes)"}}));
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"one.txt", "two.txt"}));
    EXPECT_EQ(totals.back(), 100);
    EXPECT_EQ(zip.TestArchive(), 2);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Extract, OverlappingEntriesAreNeverExtracted) {
    tmp.mkdir("in");
    ASSERT_TRUE(writeOverlappingZip(tmp.file("in/t.zip")));
    zip.SetZipName(tmp.file("in/t.zip"));
    zip.LoadDirectory();
    ASSERT_EQ(zip.EntryCount(), 3);
    // Without a handler the first of them ends the extraction.
    EXPECT_THROW(zip.ExtractArchive(), EBadZipFile);
    EXPECT_TRUE(tree(dest).empty());
    std::vector<std::string> errors;
    zip.OnEntryError = [&](TOrvoUnZip&, long, const EOrvoZipException& e) {
        EXPECT_TRUE(dynamic_cast<const EBadZipFile*>(&e));
        errors.push_back(e.what());
    };
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "a.txt: damaged archive, its data overlaps another entry's (possible zip bomb)",
                          "b.txt: damaged archive, its data overlaps another entry's (possible zip bomb)"}));
    EXPECT_EQ(tree(dest), std::vector<std::string>{"c.txt"});
    EXPECT_TRUE(badCrc.empty());
}

TEST_F(Extract, UnknownMethodShowsBoxAndLeavesNoFile) {
    testsupport::FakePrompts boxes;
    zip.Ui.prompts = &boxes;
    use({TestEntry{.name = "m.bin", .data = "data", .method = 98}});  // PPMd: not read
    EXPECT_EQ(zip.ExtractArchive(), 0);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked()[0], (testsupport::FakePrompts::Asked{"information", "Zip Error", "Unknown Compression Method"}));
    EXPECT_EQ(badCrc, std::vector<long>{0});
    EXPECT_TRUE(tree(dest).empty());
}

struct OverwriteCase {
    const char* label;
    TUZOverwriteMode mode;
    int fileAgeVsEntry;  // -1 file older than the entry, +1 newer
    bool replaced;
};
void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.label; }

class Overwrite : public Extract, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, DecidesByMode) {
    const auto& c = GetParam();
    use({TestEntry{.name = "f.txt", .data = "new"}});
    std::string path = tmp.write("out/f.txt", "old");
    zip.LoadDirectory();
    time_t entryTime = zip.EntryDateTime(0);
    struct timespec times[2] = {{0, UTIME_OMIT}, {entryTime + c.fileAgeVsEntry * 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    zip.OverwriteMode = c.mode;
    zip.ExtractArchive();
    EXPECT_EQ(testsupport::TempDir::read(path), c.replaced ? "new" : "old");
    if (!c.replaced) {
        ASSERT_EQ(skips.size(), 1u);
        EXPECT_EQ(skips[0].reason, TSkipReason::srNoOverwrite);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Overwrite,
                         testing::Values(OverwriteCase{"Always", TUZOverwriteMode::Always, 1, true},
                                         OverwriteCase{"Never", TUZOverwriteMode::Never, -1, false},
                                         OverwriteCase{"NewerEntryReplaces", TUZOverwriteMode::ifNewer, -1, true},
                                         OverwriteCase{"NewerFileStays", TUZOverwriteMode::ifNewer, 1, false},
                                         OverwriteCase{"OlderEntryReplaces", TUZOverwriteMode::ifOlder, 1, true},
                                         OverwriteCase{"OlderFileStays", TUZOverwriteMode::ifOlder, -1, false},
                                         OverwriteCase{"PromptWithoutWindowSaysNo", TUZOverwriteMode::Prompt, 1, false}),
                         [](const auto& info) { return info.param.label; });

// Without a handler the engine asks its own question through the prompt service.
TEST_F(Extract, WithoutAHandlerTheOverwriteQuestionGoesToThePrompts) {
    use({TestEntry{.name = "f.txt", .data = "new"}, TestEntry{.name = "g.txt", .data = "new"}});
    tmp.write("out/f.txt", "old");
    tmp.write("out/g.txt", "old");
    testsupport::FakePrompts prompts;
    prompts.script(true);
    prompts.script(false);
    zip.Ui.prompts = &prompts;
    zip.OverwriteMode = TUZOverwriteMode::Prompt;
    zip.ExtractArchive();
    using Asked = testsupport::FakePrompts::Asked;
    EXPECT_EQ(prompts.asked(), (std::vector<Asked>{{"yesNo", "File Exists Alert", "Replace existing file f.txt?"},
                                                   {"yesNo", "File Exists Alert", "Replace existing file g.txt?"}}));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/f.txt"), "new");
    EXPECT_EQ(testsupport::TempDir::read(dest + "/g.txt"), "old");
}

TEST_F(Extract, PromptHandlerDecides) {
    use({TestEntry{.name = "f.txt", .data = "new"}});
    tmp.write("out/f.txt", "old");
    std::string asked;
    zip.OnPromptForOverwrite = [&](TOrvoUnZip&, bool& overwrite, long, std::string& fname) {
        asked = fname;
        overwrite = true;
    };
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(asked, dest + "/f.txt");
    EXPECT_EQ(testsupport::TempDir::read(dest + "/f.txt"), "new");
}

TEST_F(Extract, ReadOnlyTargetIsSkippedUnlessReplaceReadOnly) {
    use({TestEntry{.name = "f.txt", .data = "new"}});
    std::string path = tmp.write("out/f.txt", "old");
    base::fileattr::applyReadOnly(path, true);
    zip.OverwriteMode = TUZOverwriteMode::Always;
    EXPECT_EQ(zip.ExtractArchive(), 0);
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].reason, TSkipReason::srCreateError);
    EXPECT_EQ(testsupport::TempDir::read(path), "old");
    zip.ReplaceReadOnly = true;
    zip.DoAll = true;
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(testsupport::TempDir::read(path), "new");
}

TEST_F(Extract, WrongPasswordAskedOnceThenReusedForLaterEntries) {
    use({TestEntry{.name = "a.txt", .data = "secret a", .password = "right"},
         TestEntry{.name = "b.txt", .data = "secret b", .method = 8, .password = "right"}});
    zip.Password = "wrong";
    int asked = 0;
    zip.OnBadPassword = [&](TOrvoUnZip&, long, std::string& pw) {
        ++asked;
        pw = "right";
    };
    EXPECT_EQ(zip.ExtractArchive(), 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(testsupport::TempDir::read(dest + "/b.txt"), "secret b");
}

TEST_F(Extract, SamePasswordAnswerSkipsEntryAndContinues) {
    use({TestEntry{.name = "a.txt", .data = "secret", .password = "right"}, TestEntry{.name = "b.txt", .data = "open"}});
    zip.Password = "wrong";
    zip.OnBadPassword = [](TOrvoUnZip&, long, std::string&) {};
    EXPECT_EQ(zip.ExtractArchive(), 1);
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].reason, TSkipReason::srBadPassword);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"b.txt"}));
}

TEST_F(Extract, WrongPasswordPassingTheCheckByteIsABadPassword) {
    TestEntry e{.name = "a.txt", .data = std::string(5000, 'x'), .method = 8, .password = "right"};
    use({e});
    // The archive's encrypted header, as the builder makes it.
    std::string head = "0123456789";
    uint32_t crc = crcOf(e.data);
    head += char(crc >> 16);
    head += char(crc >> 24);
    ZipCryptoKeys writer("right");
    writer.encrypt(reinterpret_cast<uint8_t*>(head.data()), head.size());
    // A wrong password whose check byte matches by chance (about 1 in 256).
    std::string lucky;
    for (int i = 0; lucky.empty(); ++i) {
        ZipCryptoKeys k("guess" + std::to_string(i));
        if (checkTraditionalHeader(k, reinterpret_cast<const uint8_t*>(head.data()), uint8_t(crc >> 24)))
            lucky = "guess" + std::to_string(i);
    }
    zip.Password = lucky;
    EXPECT_EQ(zip.ExtractArchive(), 0);
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].reason, TSkipReason::srBadPassword);
    EXPECT_FALSE(std::filesystem::exists(dest + "/a.txt"));
}

TEST_F(Extract, CancelLeavesExistingFileAndNoTemporaryFile) {
    std::string big(300000, 'q');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = char(i);
    use({TestEntry{.name = "big.bin", .data = big}});
    tmp.write("out/big.bin", "old");
    zip.OverwriteMode = TUZOverwriteMode::Always;
    long completed = -1;
    zip.OnFilePercentDone = [](TOrvoUnZip& z, int) { z.AbortOperation(); };
    zip.OnUnZipComplete = [&](TOrvoUnZip&, long n) { completed = n; };
    try {
        zip.ExtractArchive();
        FAIL();
    } catch (const EUserCanceled& e) {
        EXPECT_STREQ(e.what(), "User Aborted Operation");
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"big.bin"}));
    EXPECT_EQ(testsupport::TempDir::read(dest + "/big.bin"), "old");
}

TEST_F(Extract, FilesListSelectsAndIsCleared) {
    zip.DoAll = false;
    zip.FilesList = {"D/*.TXT"};
    use({TestEntry{.name = "d/a.txt", .data = "1"}, TestEntry{.name = "d/b.bin", .data = "2"},
         TestEntry{.name = "e/c.txt", .data = "3"}});
    EXPECT_EQ(zip.ExtractArchive(), 1);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"d/", "d/a.txt"}));
    EXPECT_TRUE(zip.FilesList.empty());
}

TEST_F(Extract, FilesListKnowsTheEnginesCharacterSets) {
    zip.DoAll = false;
    zip.FilesList = {"D/<a-b>.txt", "<!d>/*.bin"};
    use({TestEntry{.name = "d/a.txt", .data = "1"}, TestEntry{.name = "d/B.txt", .data = "2"},
         TestEntry{.name = "d/c.txt", .data = "3"}, TestEntry{.name = "d/y.bin", .data = "4"},
         TestEntry{.name = "e/x.bin", .data = "5"}});
    EXPECT_EQ(zip.ExtractArchive(), 3);
    EXPECT_EQ(tree(dest), (std::vector<std::string>{"d/", "d/B.txt", "d/a.txt", "e/", "e/x.bin"}));
}

TEST_F(Extract, EventsReportTotalsAndProgress) {
    use({TestEntry{.name = "a.txt", .data = std::string(1000, 'a')}, TestEntry{.name = "b.txt", .data = std::string(3000, 'b')}});
    long files = 0;
    uint64_t bytes = 0;
    std::vector<int> totals;
    std::vector<long> ended;
    zip.OnStartUnZipInfo = [&](TOrvoUnZip&, long n, uint64_t t, bool&) {
        files = n;
        bytes = t;
    };
    zip.OnTotalPercentDone = [&](TOrvoUnZip&, int p) { totals.push_back(p); };
    zip.OnEndUnZip = [&](TOrvoUnZip&, long i, const std::string&) { ended.push_back(i); };
    EXPECT_EQ(zip.ExtractArchive(), 2);
    EXPECT_EQ(files, 2);
    EXPECT_EQ(bytes, 4000u);
    EXPECT_EQ(totals, (std::vector<int>{25, 100}));
    EXPECT_EQ(ended, (std::vector<long>{0, 1}));
}

TEST_F(Extract, StopNowExtractsNothing) {
    use({TestEntry{.name = "a.txt", .data = "a"}});
    zip.OnStartUnZipInfo = [](TOrvoUnZip&, long, uint64_t, bool& stop) { stop = true; };
    EXPECT_EQ(zip.ExtractArchive(), 0);
    EXPECT_TRUE(tree(dest).empty());
}

TEST_F(Extract, TestArchiveChecksWithoutWriting) {
    use({TestEntry{.name = "a.txt", .data = "a"}, TestEntry{.name = "b.txt", .data = "b", .forceCrc = true, .crc = 1}});
    EXPECT_EQ(zip.TestArchive(), 1);
    EXPECT_EQ(badCrc, std::vector<long>{1});
    EXPECT_FALSE(std::filesystem::exists(dest + "/a.txt"));
}
