// Names as other writers store them without the UTF-8 flag: in their own
// OEM code page, or as UTF-8 bytes. Python's zipfile writes the raw bytes
// here, so the archive is exactly what such a writer leaves.
#include "peers.h"
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace orvo::zip;
using namespace ziptest;
namespace fs = std::filesystem;

namespace {

// argv: archive, then pairs of hex name bytes and content. Flag bit 11 stays
// clear and "made by" says MS-DOS, as an OEM writer leaves it.
const char* kRawNames = R"(
import sys, zipfile
zipfile.ZipInfo._encodeFilenameFlags = lambda self: (self.filename.encode('cp437'), self.flag_bits)
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for hexname, content in zip(sys.argv[2::2], sys.argv[3::2]):
        info = zipfile.ZipInfo(bytes.fromhex(hexname).decode('cp437'))
        info.create_system = 0
        z.writestr(info, content)
)";

struct ForeignName {
    const char* label;
    std::string bytes;     // as stored
    std::string expected;  // the file created, UTF-8 (empty: only distinct and readable)
};

std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const std::vector<ForeignName>& foreignNames() {
    static const std::vector<ForeignName> names{
        // The two readings the rules themselves give: a CP437 umlaut, and
        // UTF-8 bytes without the flag.
        {"Cp437Umlaut", "oem\x84.txt", "oem\xC3\xA4.txt"},
        {"Utf8WithoutFlag", "utf\xC3\xA4.txt", "utf\xC3\xA4.txt"},
        {"Utf8CyrillicWithoutFlag", "\xD0\x96\xD0\xB8.txt", "\xD0\x96\xD0\xB8.txt"},
        {"PlainAscii", "plain.txt", "plain.txt"},
        // CP437 characters outside Windows-1252.
        {"BoxDrawing", "\xC9\xCD\xBB.txt", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97.txt"},
        {"BoxDrawingOther", "\xC8\xCD\xBC.txt", "\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D.txt"},
        {"Greek", "\xE0\xE1\xE3.txt", "\xCE\xB1\xC3\x9F\xCF\x80.txt"},
        {"MathsSigns", "\xF2\xF3\xF7.txt", "\xE2\x89\xA5\xE2\x89\xA4\xE2\x89\x88.txt"},
        // Names their writers stored in their own OEM code page: only
        // distinct and readable can be promised.
        {"Cp866Privet", "\x8F\xE0\xA8\xA2\xA5\xE2.txt", ""},
        {"Cp866Mir", "\x8C\xA8\xE0.txt", ""},
        {"ShiftJisNihongo", "\x93\xFA\x96\x7B\x8C\xEA.txt", ""},
        {"ShiftJisTesuto", "\x83\x65\x83\x58\x83\x67.txt", ""},
        // A control character: the file gets "_" in its place.
        {"ControlCharacter", "bell\x07.txt", "bell_.txt"},
    };
    return names;
}

}  // namespace

TEST(ForeignNames, EveryEntryExtractsToItsOwnReadableFile) {
    ASSERT_TRUE(havePeer("python3"));
    testsupport::TempDir tmp;
    const std::string archive = tmp.file("names.zip");
    std::vector<std::string> argv{"python3", "-c", kRawNames, archive};
    for (const ForeignName& n : foreignNames()) {
        argv.push_back(hex(n.bytes));
        argv.push_back(n.label);
    }
    RunResult made = run(argv);
    ASSERT_EQ(made.exitCode, 0) << made.err;

    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.SetDestDir(tmp.file("out"));
    zip.DoAll = true;
    zip.RecreateDirs = true;
    std::vector<std::string> skipped;
    zip.OnSkippingFile = [&](TOrvoUnZip& z, TSkipReason, const std::string&, long i, bool&) {
        skipped.push_back(z.EntryPath(i));
    };
    EXPECT_EQ(zip.ExtractArchive(), long(foreignNames().size()));
    EXPECT_TRUE(skipped.empty()) << skipped.front();

    // The listing keeps each name as decoded (the control character included).
    std::set<std::string> listed;
    for (long i = 0; i < zip.EntryCount(); ++i) listed.insert(zip.EntryPath(i));
    EXPECT_EQ(listed.size(), foreignNames().size());
    EXPECT_TRUE(listed.count("bell\x07.txt"));

    // One file per entry, each holding its own entry's content, no U+FFFD anywhere.
    std::map<std::string, std::string> created;
    for (auto& p : fs::directory_iterator(tmp.file("out")))
        created[p.path().filename().string()] = testsupport::TempDir::read(p.path().string());
    EXPECT_EQ(created.size(), foreignNames().size());
    std::set<std::string> contents;
    for (const auto& [name, content] : created) {
        EXPECT_EQ(name.find("\xEF\xBF\xBD"), std::string::npos) << name;
        contents.insert(content);
    }
    EXPECT_EQ(contents.size(), foreignNames().size());
    for (const ForeignName& n : foreignNames()) {
        if (n.expected.empty()) continue;
        ASSERT_TRUE(created.count(n.expected)) << n.label;
        EXPECT_EQ(created[n.expected], n.label);
    }
}
