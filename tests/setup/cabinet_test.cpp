/*
 * Checks ExtractCabinet, which unpacks a cabinet file into a destination folder, returns the paths
 * it wrote and throws CabinetError on failure. Most cabinets are built in memory by the test
 * writer with chosen names, attributes and dates; others come from gcab, or are bytes damaged at
 * random. The tests cover how stored names map to paths and which names are refused, local-time
 * dates, permission bits derived from attributes and content, and replacing read-only files and
 * links. They also cover failure on bad input without leftover dot-named entries, multi-cabinet
 * sets, and agreement with cabextract.
 */
#include "setup/core/cabinet.h"

#include "base/dostime.h"
#include "tests/setup/cabwriter.h"
#include "tests/support/process.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using setup::CabinetError;
using setup::ExtractCabinet;
using testsupport::CabEntry;
using testsupport::makeStoredCabinet;
using testsupport::TempDir;

// lstat examines a link itself rather than its target; a failing call records the path.
struct stat statOf(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

using testsupport::pseudoRandom;

class CabinetTest : public ::testing::Test {
protected:
    std::string writeCab(const std::vector<CabEntry>& entries, const std::string& name = "t.cab") {
        return dir.write(name, makeStoredCabinet(entries));
    }
    TempDir dir;
};

// stored is the name as written in the cabinet, and expected is the path it must become below the
// destination.
struct NameCase {
    const char* label;
    std::string stored;
    uint16_t attributes;
    std::string expected;  // relative to the destination
};

TEST_F(CabinetTest, StoredNamesBecomePathsBelowTheDestination) {
    // Backslashes and slashes both separate folders, and "." parts vanish. A name stored without
    // the UTF-8 flag is converted, so its one non-ASCII byte becomes a two-byte sequence.
    const std::vector<NameCase> cases = {
        {"plain", "readme.txt", 0x20, "readme.txt"},
        {"backslash folders", "docs\\en\\guide.txt", 0x20, "docs/en/guide.txt"},
        {"slash folders", "img/logo.bmp", 0x20, "img/logo.bmp"},
        {"utf8 flag", "gr\xC3\xBC\xC3\x9F.txt", 0x20 | 0x80, "gr\xC3\xBC\xC3\x9F.txt"},
        {"latin name without flag", "caf\xE9.txt", 0x20, "caf\xC3\xA9.txt"},
        {"dot parts dropped", ".\\x\\.\\y.txt", 0x20, "x/y.txt"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case extracts into its own folder, so results cannot collide.
        const std::string dest = dir.mkdir(std::string("out-") + c.label);
        CabEntry e{c.stored, std::string("content of ") + c.label, c.attributes};
        auto written = ExtractCabinet(writeCab({e}), dest);
        ASSERT_EQ(written.size(), 1u);
        // The returned path is the destination joined with the converted name.
        EXPECT_EQ(written[0], dest + "/" + c.expected);
        EXPECT_EQ(TempDir::read(dest + "/" + c.expected), e.data);
    }
}

TEST_F(CabinetTest, NamesLeavingTheDestinationAreRefused) {
    // Each name would escape: parent steps above the destination, an absolute path with either
    // separator, or a drive letter.
    for (const char* name : {"..\\escape.txt", "a\\..\\..\\escape.txt", "\\abs.txt", "/abs.txt", "C:\\x.txt"}) {
        SCOPED_TRACE(name);
        const std::string dest = dir.mkdir("deep/dest");
        EXPECT_THROW(ExtractCabinet(writeCab({CabEntry{name, "x"}}), dest), CabinetError);
        // Both ..\escape.txt and a\..\..\escape.txt would land in deep/ beside dest, so nothing
        // may appear there.
        EXPECT_FALSE(std::filesystem::exists(dir.file("deep/escape.txt")));
        EXPECT_FALSE(std::filesystem::exists("/abs.txt"));
    }
}

TEST_F(CabinetTest, StoredDateIsTheModificationTimeInLocalTime) {
    CabEntry e{"dated.txt", "x"};
    e.year = 2011, e.month = 7, e.day = 14, e.hour = 16, e.minute = 45, e.second = 30;
    const std::string dest = dir.mkdir("out");
    ExtractCabinet(writeCab({e}), dest);
    // The stored fields are packed as a DOS date and converted, then checked against mktime, so
    // the date is read as local time.
    const auto expected = base::dostime::toUnix(base::dostime::pack(2011, 7, 14, 16, 45, 30));
    struct tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 111 and 6 mean July 2011; tm_isdst -1 lets
    // mktime decide on daylight saving.
    tm.tm_year = 111, tm.tm_mon = 6, tm.tm_mday = 14, tm.tm_hour = 16, tm.tm_min = 45, tm.tm_sec = 30;
    tm.tm_isdst = -1;
    EXPECT_EQ(expected, mktime(&tm));
    EXPECT_EQ(statOf(dest + "/dated.txt").st_mtime, expected);
}

struct AttributeCase {
    const char* label;
    uint16_t attributes;
    std::string data;
    bool writable;
    bool executable;
};

TEST_F(CabinetTest, AttributesReadOnlyAndRunMarkAreApplied) {
    // Executable comes from the run-after-extraction bit or from content starting with the ELF
    // mark or #!. The read-only bit removes every write bit.
    const std::vector<AttributeCase> cases = {
        {"archive only", 0x20, "text", true, false},
        {"read-only", 0x21, "text", false, false},
        {"hidden and system ignored", 0x26, "text", true, false},
        {"run after extraction", 0x60, "text", true, true},
        {"elf program", 0x20, std::string("\x7f" "ELF\x02\x01", 6), true, true},
        {"script", 0x20, "#!/bin/sh\necho\n", true, true},
        {"read-only program", 0x61, "text", false, true},
    };
    // umask can only be read by setting it, so the old value is put straight back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string dest = dir.mkdir(std::string("out-") + c.label);
        ExtractCabinet(writeCab({CabEntry{"f", c.data, c.attributes}}), dest);
        const mode_t mode = statOf(dest + "/f").st_mode & 0777;
        EXPECT_EQ((mode & 0222) != 0, c.writable) << std::oct << mode;
        EXPECT_EQ((mode & 0111) != 0, c.executable) << std::oct << mode;
        // No bit cleared by the process umask may be set on the extracted file.
        EXPECT_EQ(mode & mask, 0u) << "the umask is honoured";
    }
}

TEST_F(CabinetTest, ExistingReadOnlyTargetIsReplaced) {
    const std::string dest = dir.mkdir("out");
    const std::string target = dir.write("out/old.txt", "old content");
    ::chmod(target.c_str(), 0444);
    // A read-only file already at the target does not stop the extraction.
    ExtractCabinet(writeCab({CabEntry{"old.txt", "new content"}}), dest);
    EXPECT_EQ(TempDir::read(target), "new content");
}

TEST_F(CabinetTest, LinkAtTheTargetIsReplacedNotFollowed) {
    const std::string dest = dir.mkdir("out");
    const std::string victim = dir.write("victim.txt", "keep me");
    // dest/f.txt is made a link to a file outside the destination.
    ASSERT_EQ(::symlink(victim.c_str(), (dest + "/f.txt").c_str()), 0);
    ExtractCabinet(writeCab({CabEntry{"f.txt", "payload"}}), dest);
    // The victim keeps its content, and f.txt is now a regular file holding the payload.
    EXPECT_EQ(TempDir::read(victim), "keep me");
    EXPECT_TRUE(S_ISREG(statOf(dest + "/f.txt").st_mode));
    EXPECT_EQ(TempDir::read(dest + "/f.txt"), "payload");
}

TEST_F(CabinetTest, FailuresAreReported) {
    const std::string dest = dir.mkdir("out");
    // A valid cabinet whose first half serves as the truncated case.
    const std::string good = makeStoredCabinet({CabEntry{"a.txt", pseudoRandom(70000, 1)}});
    struct Case {
        const char* label;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"missing", dir.file("none.cab")},
        {"not a cabinet", dir.write("text.cab", "this is not a cabinet at all, only some text")},
        {"truncated", dir.write("short.cab", good.substr(0, good.size() / 2))},
        {"empty", dir.write("empty.cab", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(ExtractCabinet(c.path, dest), CabinetError);
    }
    // A folder where the file should go.
    dir.mkdir("out/a.txt");
    // A folder in place of a.txt makes writing that entry fail.
    EXPECT_THROW(ExtractCabinet(dir.write("good.cab", good), dest), CabinetError);
    // Nothing half-written is left behind.
    EXPECT_TRUE(testsupport::entriesStartingWith(dest, ".").empty());
}

TEST_F(CabinetTest, DamagedCabinetsFailCleanly) {
    const std::string src = dir.mkdir("src");
    dir.write("src/a.txt", std::string(50000, 'a') + pseudoRandom(20000, 11));
    dir.write("src/b.txt", "second file");
    const std::string cab = dir.file("good.cab");
    // gcab -c creates the cabinet and -z compresses it, giving real compressed data to damage.
    ASSERT_EQ(testsupport::run({"gcab", "-c", "-z", cab, "a.txt", "b.txt"}, src).exitCode, 0);
    const std::string good = TempDir::read(cab);
    uint32_t seed = 12345;
    for (int round = 0; round < 150; ++round) {
        std::string bad = good;
        // Round r flips 1 + r % 4 bytes: 1, 2, 3, 4, then 1 again.
        for (int flips = 0; flips < 1 + round % 4; ++flips) {
            // A linear congruential step, so the damage is the same on every run.
            seed = seed * 1103515245u + 12345u;
            // XOR with a value from 1 to 128 always changes the chosen byte.
            bad[(seed >> 8) % bad.size()] ^= char(1 + (seed & 0x7F));
        }
        const std::string dest = dir.mkdir("fuzz/" + std::to_string(round));
        // Damaged input may still extract; then every written path must lie under the destination.
        // CabinetError is swallowed, and any other exception fails the test.
        try {
            for (const std::string& path : ExtractCabinet(dir.write("bad.cab", bad), dest))
                EXPECT_EQ(path.rfind(dest + "/", 0), 0u) << path;
        } catch (const CabinetError&) {
        }
        EXPECT_TRUE(testsupport::entriesStartingWith(dest, ".").empty());
    }
}

// A cabinet that names a next one in its set goes to the cabinet library; its
// own files come out the same way, with their times and attributes.
TEST_F(CabinetTest, CabinetsOfASetGoThroughTheLibrary) {
    CabEntry a{"one.txt", pseudoRandom(40000, 3), 0x21, 2015, 6, 7, 8, 9, 10};
    CabEntry b{"sub\\two.txt", "second", 0x20, 2003, 4, 5, 6, 7, 8};
    std::string cab = makeStoredCabinet({a, b});
    // Flag "next cabinet" and its two names after the header; every offset moves by their length.
    const std::string names = std::string("next.cab") + '\0' + "Disk 2" + '\0';
    auto add32 = [&](size_t at, uint32_t delta) {
        // Reads a little-endian 32-bit value at `at`, adds delta and writes it back.
        uint32_t v = uint8_t(cab[at]) | uint8_t(cab[at + 1]) << 8 | uint8_t(cab[at + 2]) << 16 | uint32_t(uint8_t(cab[at + 3])) << 24;
        v += delta;
        for (int i = 0; i < 4; ++i) cab[at + size_t(i)] = char(v >> (8 * i));
    };
    add32(8, uint32_t(names.size()));   // cabinet size
    add32(16, uint32_t(names.size()));  // first file entry
    add32(36, uint32_t(names.size()));  // first data block of the folder
    // The offset patches happen before the insert at 36, so they hit the header fields and not the
    // inserted names.
    cab[30] = char(cab[30] | 0x02);
    cab.insert(36, names);
    const std::string dest = dir.mkdir("out");
    auto written = ExtractCabinet(dir.write("set.cab", cab), dest);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(TempDir::read(dest + "/one.txt"), a.data);
    EXPECT_EQ(TempDir::read(dest + "/sub/two.txt"), b.data);
    // one.txt was stored with 0x21, the read-only case, so no write bit remains.
    EXPECT_EQ(statOf(dest + "/one.txt").st_mode & 0222, 0u);
    struct tm tm{};
    // 5 April 2003, 06:07:08 local time, which is b's stored date.
    tm.tm_year = 103, tm.tm_mon = 3, tm.tm_mday = 5, tm.tm_hour = 6, tm.tm_min = 7, tm.tm_sec = 8, tm.tm_isdst = -1;
    EXPECT_EQ(statOf(dest + "/sub/two.txt").st_mtime, mktime(&tm));
    EXPECT_TRUE(testsupport::entriesStartingWith(dest, ".").empty());
}

// The same cabinets through cabextract: names, contents and dates agree.
class CabextractComparison : public CabinetTest {
protected:
    void compare(const std::string& cab) {
        // round_ gives each call its own pair of folders.
        const std::string ours = dir.mkdir("ours-" + std::to_string(++round_));
        const std::string theirs = dir.mkdir("theirs-" + std::to_string(round_));
        ExtractCabinet(cab, ours);
        ASSERT_EQ(testsupport::run({"cabextract", "-q", "-d", theirs, cab}).exitCode, 0);
        std::map<std::string, std::filesystem::path> a, b;
        // Maps each regular file's path, relative to its root, to the full path so the two trees
        // can be matched by name.
        for (auto& e : std::filesystem::recursive_directory_iterator(ours))
            if (e.is_regular_file()) a[std::filesystem::relative(e.path(), ours)] = e.path();
        for (auto& e : std::filesystem::recursive_directory_iterator(theirs))
            if (e.is_regular_file()) b[std::filesystem::relative(e.path(), theirs)] = e.path();
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [rel, path] : a) {
            SCOPED_TRACE(rel);
            ASSERT_TRUE(b.count(rel));
            EXPECT_EQ(TempDir::read(path), TempDir::read(b[rel]));
            // Both extractions must give the same modification time.
            EXPECT_EQ(statOf(path).st_mtime, statOf(b[rel]).st_mtime);
        }
        // An empty extraction on both sides would pass the loop, so at least one file is required.
        EXPECT_FALSE(a.empty());
    }
    int round_ = 0;
};

TEST_F(CabextractComparison, GcabMszipCabinets) {
    const std::string src = dir.mkdir("src");
    dir.write("src/small.txt", "hello\r\nworld\r\n");
    dir.write("src/empty.txt", "");
    dir.write("src/random.bin", pseudoRandom(300000, 7));
    dir.write("src/text.txt", std::string(200000, 'a') + pseudoRandom(1000, 3));
    dir.write("src/sub/deeper/inner.txt", "inner");
    const std::string cab = dir.file("mszip.cab");
    // The compressed cabinet holds CRLF text, an empty file, incompressible data, a long run and a
    // nested path.
    ASSERT_EQ(testsupport::run({"gcab", "-c", "-z", cab, "small.txt", "empty.txt", "random.bin", "text.txt",
                                "sub/deeper/inner.txt"},
                               src)
                  .exitCode,
              0);
    compare(cab);
    // Stored (uncompressed) by gcab as well.
    const std::string stored = dir.file("stored.cab");
    // Without -z, gcab stores the data uncompressed.
    ASSERT_EQ(testsupport::run({"gcab", "-c", stored, "small.txt", "random.bin"}, src).exitCode, 0);
    compare(stored);
}

TEST_F(CabextractComparison, HandWrittenCabinetWithDatesAndFolders) {
    // Dates at edges: the last seconds of 1999, a leap day and 1 January 1980. Every second is
    // even, which DOS time can hold exactly.
    CabEntry a{"one.txt", "first", 0x20, 1999, 12, 31, 23, 59, 58};
    CabEntry b{"dir\\two.txt", pseudoRandom(80000, 9), 0x20, 2024, 2, 29, 12, 0, 0};
    CabEntry c{"dir\\sub\\three.txt", "", 0x20, 1980, 1, 1, 0, 0, 0};
    compare(writeCab({a, b, c}));
}

TEST_F(CabextractComparison, BlocksThatReferToTheBlocksBeforeThem) {
    // Repeated text across block edges: the encoder refers back into earlier blocks.
    std::string text;
    // 9000 lines cycling through 97 values give repeats that span block edges.
    for (int i = 0; i < 9000; ++i) text += "line " + std::to_string(i % 97) + " of the Orvo setup test\r\n";
    CabEntry a{"long.txt", text, 0x20, 2022, 3, 4, 5, 6, 8};
    CabEntry b{"dir\\tail.bin", pseudoRandom(40000, 5) + text.substr(0, 50000), 0x21, 2001, 1, 1, 1, 1, 2};
    compare(dir.write("history.cab", testsupport::makeMszipCabinetWithHistory({a, b})));
    // A damaged block is caught by its checksum, and nothing is left behind.
    std::string damaged = TempDir::read(dir.file("history.cab"));
    // One bit flipped at the midpoint must make extraction fail with CabinetError.
    damaged[damaged.size() / 2] ^= 0x10;
    const std::string dest = dir.mkdir("damaged");
    EXPECT_THROW(ExtractCabinet(dir.write("damaged.cab", damaged), dest), CabinetError);
    EXPECT_TRUE(testsupport::entriesStartingWith(dest, ".").empty());
}

}  // namespace
