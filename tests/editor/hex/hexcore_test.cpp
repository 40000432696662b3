/*
 * Checks the hex core. HexFile reads any byte range of a file through fixed-size windows and copes
 * with files that shrink or exceed 4 GiB. The row helpers format offsets and rows and map row
 * numbers to scroll-bar values. parseOffset and parseHexBytes read what the user types.
 * findForward searches forward inside a job that reports progress and can be cancelled; Finder
 * runs that job on the test's thread and records each report.
 */
#include "base/errors.h"
#include "base/pumpingjob.h"
#include "editor/hex/core/hexfile.h"
#include "editor/hex/core/hexfind.h"
#include "editor/hex/core/hexrows.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdata.h"

#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace hex;
using testsupport::TempDir;

namespace {

// Reads into a `len`-byte buffer, then shrinks it to the count that read returns, so a short read
// gives a shorter string.
std::string readAt(HexFile& f, uint64_t offset, size_t len) {
    std::string out(len, '\0');
    out.resize(f.read(offset, len, reinterpret_cast<uint8_t*>(out.data())));
    return out;
}

// Runs a find on this thread; `cancelAfter` progress reports cancel it.
struct Finder {
    base::PumpingJob job;
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    int cancelAfter = -1;
    std::optional<uint64_t> result;

    // The progress handler logs each (done, total) pair and cancels when the `cancelAfter`-th
    // report arrives. The default of -1 never equals a count, so the find runs to its end. Returns
    // how the job ended, and `result` keeps the match offset or nullopt.
    base::JobEnd find(HexFile& file, const FindRequest& request) {
        job.onProgress = [this](uint64_t done, uint64_t total) {
            reports.emplace_back(done, total);
            if (int(reports.size()) == cancelAfter) job.cancel();
        };
        return job.run([&](base::JobContext& ctx) { result = findForward(file, request, ctx); });
    }
};

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(HexFile, ReadsAnyRangeAcrossItsWindows) {
    TempDir dir;
    const std::string content = testsupport::pseudoRandom(3 * HexFile::kWindowSize + 100, 7);
    HexFile f(dir.write("data.bin", content));
    EXPECT_EQ(f.size(), content.size());
    struct Range {
        uint64_t offset;
        size_t len;
    };
    const size_t w = HexFile::kWindowSize;
    // w − 5 for 10 crosses the first window edge. 2w − 1 for w + 2 covers a whole window plus one
    // byte on each side. Reads near the end are cut at the file size. A read at or past the end,
    // or one of length 0, gives nothing.
    const Range ranges[] = {{0, 16}, {w - 5, 10}, {w * 2 - 1, w + 2}, {content.size() - 7, 16}, {content.size(), 16},
                            {12345, 0}, {content.size() + 1000, 16}, {w * 3 + 99, 1}};
    for (const Range& r : ranges) {
        const std::string want = r.offset < content.size() ? content.substr(r.offset, r.len) : "";
        EXPECT_EQ(readAt(f, r.offset, r.len), want) << r.offset;
    }
}

TEST(HexFile, AFileTruncatedWhileShownGivesShortReadsNotACrash) {
    TempDir dir;
    const std::string path = dir.write("shrinks.bin", testsupport::pseudoRandom(5 * HexFile::kWindowSize, 3));
    HexFile f(path);
    // The twin is taken before truncation, to show it reads the file's current length later.
    HexFile twin = f.twin();
    ASSERT_EQ(readAt(f, 0, 4).size(), 4u);
    ASSERT_EQ(::truncate(path.c_str(), 1000), 0);

    // Offset 4w was never read and now lies past the 1000-byte end, so the read returns nothing.
    EXPECT_EQ(readAt(f, 4 * HexFile::kWindowSize, 16), "");  // outside the window read so far
    EXPECT_LE(f.size(), 4 * HexFile::kWindowSize);
    // refreshSize returns true when the size changed. Called again with no change, it returns
    // false.
    EXPECT_TRUE(f.refreshSize());
    EXPECT_EQ(f.size(), 1000u);
    EXPECT_EQ(readAt(f, 990, 16).size(), 10u);
    EXPECT_FALSE(f.refreshSize());

    std::vector<uint8_t> buf(8192);
    // readDirect returns the 1000 bytes that remain, not the 8192 asked for.
    EXPECT_EQ(twin.readDirect(0, buf.size(), buf.data()), 1000u);
    EXPECT_EQ(twin.size(), 1000u);

    // A folder and a missing path both fail to open with IoError.
    EXPECT_THROW(HexFile(dir.path()), base::IoError);
    EXPECT_THROW(HexFile(dir.file("missing")), base::IoError);
}

TEST(HexFile, ASparseFileOfFourGigabytesOpensAndReadsAtItsEnd) {
    TempDir dir;
    const std::string path = dir.file("sparse.img");
    // 4 GiB is 2^32 bytes. Only the last four bytes are written, so all before them read as zeros.
    const uint64_t size = 4ull << 30;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        if (::ftruncate(fd, off_t(size)) != 0) {
            ::close(fd);
            GTEST_SKIP() << "no room for a sparse file here";
        }
        ASSERT_EQ(::pwrite(fd, "TAIL", 4, off_t(size - 4)), 4);
        ::close(fd);
    }
    HexFile f(path);
    EXPECT_EQ(f.size(), size);
    EXPECT_EQ(readAt(f, size - 16, 16), std::string(12, '\0') + "TAIL");
    EXPECT_EQ(offsetDigits(f.size()), 8);
    // The last 16-byte row begins at 2^32 − 16, that is 0xFFFFFFF0, which fits the eight digits a
    // 4 GiB file gets.
    EXPECT_EQ(offsetText(size - 16, offsetDigits(f.size())), "FFFFFFF0");
}

TEST(HexRows, RowsShowOffsetHexPairsAndPrintableCharacters) {
    const std::string bytes("Hello\x00\x1f\x7f\x80\xff~ !AZ\x20", 16);
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    // A row holds 8 offset digits, two spaces, 16 hex pairs with an extra space after the eighth,
    // two spaces, then the bytes as text. Unprintable bytes show as '.'.
    EXPECT_EQ(rowText(0x1A0, b, 16, 8),
              "000001A0  48 65 6C 6C 6F 00 1F 7F  80 FF 7E 20 21 41 5A 20  Hello.....~ !AZ ");
    // The hex area is always 48 characters wide, so a three-byte row pads "48 65 6C" (8
    // characters) with 40 spaces.
    EXPECT_EQ(rowText(0x10, b, 3, 8), "00000010  48 65 6C" + std::string(48 - 8, ' ') + "  Hel");
    EXPECT_EQ(hexText(b, 0), std::string(48, ' '));
    EXPECT_EQ(hexColumnOf(0), 0);
    // Eight pairs take 24 columns, plus the extra gap after them: byte 8 starts at column 25.
    EXPECT_EQ(hexColumnOf(8), 25);

    struct Digits {
        uint64_t size;
        int digits;
    };
    // Digits cover the largest offset, size − 1, with at least 8. 2^32 bytes end at offset
    // 0xFFFFFFFF (8 digits), one byte more needs 9, and 2^40 needs 10.
    for (const Digits& d : {Digits{0, 8}, Digits{1, 8}, Digits{1ull << 32, 8}, Digits{(1ull << 32) + 1, 9},
                            Digits{1ull << 40, 10}, Digits{UINT64_MAX, 16}})
        EXPECT_EQ(offsetDigits(d.size), d.digits) << d.size;
    EXPECT_EQ(offsetText(0x123456789ull, 9), "123456789");
    EXPECT_EQ(rowCount(0), 0u);
    // Rows hold 16 bytes, rounded up: 17 bytes take 2 rows.
    EXPECT_EQ(rowCount(17), 2u);
}

TEST(HexRows, ScrollValuesCoverEveryRowOfHugeFiles) {
    const ScrollMap small(1000, INT_MAX);
    EXPECT_EQ(small.maximum(), 1000);
    EXPECT_EQ(small.valueOf(400), 400);
    EXPECT_EQ(small.rowOf(400), 400u);
    // A small file maps rows to values one to one, and rowOf clamps values past the maximum to the
    // last top row.
    EXPECT_EQ(small.rowOf(5000), 1000u);

    // 2^40 / 16 = 2^36 top rows, far more than a scroll bar's INT_MAX values.
    const uint64_t lastTop = (1ull << 40) / 16;  // a 1 TiB file
    const ScrollMap huge(lastTop, INT_MAX);
    EXPECT_EQ(huge.maximum(), INT_MAX);
    EXPECT_EQ(huge.rowOf(0), 0u);
    EXPECT_EQ(huge.rowOf(INT_MAX), lastTop);
    EXPECT_EQ(huge.valueOf(lastTop), INT_MAX);
    EXPECT_EQ(huge.valueOf(0), 0);
    const uint64_t middle = huge.rowOf(INT_MAX / 2);
    // Each scroll step covers about 2^36 / 2^31 = 32 rows, so the middle may be off by up to two
    // steps. Mapping a row to a value and back never lands below it.
    EXPECT_NEAR(double(middle), double(lastTop) / 2, double(lastTop) / INT_MAX * 2);
    EXPECT_LE(huge.rowOf(huge.valueOf(middle)), middle);
}

TEST(HexRows, OffsetsAndHexBytesAsTyped) {
    struct Offset {
        const char* text;
        std::optional<uint64_t> value;
    };
    // Hex needs a 0x or $ prefix or an h suffix. Bare digits are decimal and may have spaces
    // around them, so "1F0" is rejected. Values wider than 64 bits, a lone prefix, a sign and
    // empty text give nullopt.
    const Offset offsets[] = {{"0x1F0", 0x1F0}, {"$1f0", 0x1F0}, {"1F0h", 0x1F0}, {" 496 ", 496}, {"0", 0},
                              {"0xFFFFFFFFFFFFFFFF", UINT64_MAX}, {"0x1FFFFFFFFFFFFFFFF", std::nullopt},
                              {"1F0", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt}, {"-5", std::nullopt}};
    for (const Offset& o : offsets) EXPECT_EQ(parseOffset(o.text), o.value) << o.text;

    EXPECT_EQ(parseHexBytes("48 65 6c"), bytesOf("Hel"));
    EXPECT_EQ(parseHexBytes("48656C6C"), bytesOf("Hell"));
    EXPECT_EQ(parseHexBytes("0x48, 0x65"), bytesOf("He"));
    EXPECT_EQ(parseHexBytes("00 ff"), (std::vector<uint8_t>{0, 0xFF}));
    // Pairs may be spaced, packed, 0x-prefixed or comma-separated. Empty text, an odd digit, a
    // non-hex character or another separator throws PatternError.
    for (const char* bad : {"", "  ", "4", "48 6", "4G", "48-65", "0x"})
        EXPECT_THROW(parseHexBytes(bad), PatternError) << bad;
}

TEST(HexFind, MatchesAcrossBlocksWithProgressAndCancel) {
    TempDir dir;
    std::string content(3 << 20, '\0');
    // The first "NEEDLE" covers 1 MiB − 2 to 1 MiB + 4, so a match must be found across the block
    // boundary.
    const size_t straddle = (1 << 20) - 2;  // starts two bytes before the second block
    content.replace(straddle, 6, "NEEDLE");
    content.replace((2 << 20) + 100, 6, "needle");
    content.replace(content.size() - 6, 6, "NEEDLE");
    HexFile f(dir.write("hay.bin", content));

    Finder first;
    EXPECT_EQ(first.find(f, {bytesOf("NEEDLE"), false, 0}).kind, base::JobEnd::Kind::Completed);
    EXPECT_EQ(first.result, straddle);

    Finder next;
    next.find(f, {bytesOf("NEEDLE"), false, straddle + 1});
    EXPECT_EQ(next.result, content.size() - 6);
    ASSERT_FALSE(next.reports.empty());
    // The total counts only the bytes from the start offset on: 3 MiB − (straddle + 1).
    EXPECT_EQ(next.reports.back().second, content.size() - straddle - 1);

    Finder anyCase;
    anyCase.find(f, {bytesOf("nEeDlE"), true, straddle + 1});
    EXPECT_EQ(anyCase.result, (2u << 20) + 100);

    Finder none;
    none.find(f, {bytesOf("NEEDLE!"), false, 0});
    EXPECT_EQ(none.result, std::nullopt);
    ASSERT_FALSE(none.reports.empty());
    // A fruitless search from offset 0 ends with a report of the whole file done.
    EXPECT_EQ(none.reports.back(), std::make_pair(uint64_t(content.size()), uint64_t(content.size())));

    Finder beyond;
    beyond.find(f, {bytesOf("N"), false, content.size()});
    EXPECT_EQ(beyond.result, std::nullopt);

    Finder cancelled;
    cancelled.cancelAfter = 1;
    EXPECT_EQ(cancelled.find(f, {bytesOf("NEEDLE!"), false, 0}).kind, base::JobEnd::Kind::Cancelled);
    // Cancelling in the first report stops the search before any further report.
    EXPECT_EQ(cancelled.reports.size(), 1u);
}
