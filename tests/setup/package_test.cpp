/*
 * Tests the package layout and the code that reads it. A package is an executable image, a
 * ten-digit size field, the setup data cabinet, the file cabinets, and then a 13-byte trailer of
 * "ZYX" and the image length in ten digits. The tests cover the trailer search, the size field,
 * unpacking setup data into a new KUTMP folder, copying file cabinets by a moving payload pointer,
 * and copyRange. PackageTest builds packages by hand. BuiltPackageTest uses the builder tool and
 * runs a probe program that installs from its own file, checking exit codes and that no KUTMP
 * folder is left.
 */
#include "setup/core/package.h"

#include "base/posixio.h"
#include "setup/core/cabinet.h"
#include "setup/core/script.h"
#include "setup/core/scriptentries.h"
#include "setup/core/setupfolder.h"
#include "tests/setup/cabwriter.h"
#include "tests/support/process.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using setup::PackageError;
using testsupport::CabEntry;
using testsupport::TempDir;

using testsupport::pseudoRandom;

// Writes the bytes to a file and searches the whole file, returning the image length from the
// trailer or no value.
std::optional<uint64_t> trailerOf(const TempDir& dir, const std::string& content) {
    const std::string path = dir.write("probe.bin", content);
    auto fd = base::posixio::openRegularForRead(path);
    return setup::findTrailer(fd.get(), content.size(), path);
}

struct TrailerCase {
    const char* label;
    std::string content;
    std::optional<uint64_t> expected;
};

TEST(TrailerSearch, Cases) {
    TempDir dir;
    const std::string image(5000, 'i');
    // Only "ZYX" followed by ten digits counts, and other ZYX sequences are passed over. For
    // example, 5000 image bytes plus "ZYX0000005000" gives 5000. A trailer need not end the file,
    // but a candidate with fewer than 13 bytes left is not probed. A match at offset 0 is ignored,
    // while one at offset 1 is found. The last case puts the trailer across the 64 KiB mark, 6
    // bytes before it.
    const std::vector<TrailerCase> cases = {
        {"at the very end", image + "ZYX0000005000", 5000},
        {"non-digits after a later ZYX are passed over", image + "ZYX0000001234" + "ZYX00000x0000", 1234},
        {"a ZYX too close to the end is not probed", image + "ZYX0000001234" + "ZYX00", 1234},
        {"followed by other bytes", image + "ZYX0000004321" + std::string(100, 'z'), 4321},
        {"no trailer at all", image + std::string(13, '0'), std::nullopt},
        {"blank in the digits", image + "ZYX 000005000", std::nullopt},
        {"position 0 is never probed", "ZYX0000000005" "x", std::nullopt},
        {"shortest file with a trailer at position 1", "xZYX0000000007", 7},
        {"shorter than a trailer", "ZYX00", std::nullopt},
        {"empty", "", std::nullopt},
        {"across a 64 KiB window edge", pseudoRandom(65536 - 6, 1) + "ZYX0000000042" + std::string(200000, 'q'), 42},
    };
    for (const TrailerCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(trailerOf(dir, c.content), c.expected);
    }
}

// Exactly ten ASCII digits are accepted, so nine digits, a sign or a blank all fail. Formatting
// pads with zeros to ten, for example 663040 becomes "0000663040".
TEST(SizeField, OnlyTenDigits) {
    EXPECT_EQ(setup::parseSizeField("0000010689"), 10689u);
    EXPECT_EQ(setup::parseSizeField("9999999999"), 9999999999u);
    EXPECT_FALSE(setup::parseSizeField("000001068"));
    EXPECT_FALSE(setup::parseSizeField("+000010689"));
    EXPECT_FALSE(setup::parseSizeField(" 000010689"));
    EXPECT_EQ(setup::formatSizeField(663040), "0000663040");
}

TEST(CorruptPackage, MessageText) {
    EXPECT_EQ(setup::corruptPackageMessage(1), "The setup file is corrupt.\r\n\r\nCode: 1");
    EXPECT_EQ(setup::corruptPackageMessage(0), "The setup file is corrupt.\r\n\r\nCode: 0");
}

// Builds packages by hand: image, size field, cabinets, trailer.
class PackageTest : public ::testing::Test {
protected:
    std::string package(const std::string& image, const std::string& dataCab,
                        const std::vector<std::string>& fileCabs = {}) {
        // The file cabinets follow the data cabinet with nothing between them, and the trailer
        // records only the image length. Every other offset has to be worked out from the size
        // field and the cabinet lengths.
        std::string bytes = image + setup::formatSizeField(dataCab.size()) + dataCab;
        for (const std::string& c : fileCabs) bytes += c;
        bytes += "ZYX" + setup::formatSizeField(image.size());
        return dir.write("setup.bin", bytes);
    }
    std::vector<std::string> kutmpFolders() const { return testsupport::entriesStartingWith(tempRoot, "KUTMP"); }

    // Both outcomes are checked. Success counts as a failure, and a PackageError must carry the
    // expected code.
    void expectCorrupt(const std::string& exe, int code) {
        try {
            setup::unpackSetupData(exe, tempRoot);
            ADD_FAILURE() << "no error";
        } catch (const PackageError& e) {
            EXPECT_EQ(e.code(), code) << e.what();
        }
    }

    TempDir dir;
    std::string tempRoot = dir.mkdir("tmp");
    std::string image = pseudoRandom(3000, 5);
};

TEST_F(PackageTest, UnpacksTheSetupDataIntoAPrivateFolder) {
    const std::string cab = testsupport::makeStoredCabinet(
        {CabEntry{"kusetup.ini", "[Setup]\r\nAppName=Test\r\n"}, CabEntry{"Englishku.lng", "[Info]\r\nid=1033\r\n"}});
    const std::string exe = package(image, cab, {"FILECAB"});
    auto data = setup::unpackSetupData(exe, tempRoot);
    EXPECT_EQ(data.imageLength, image.size());
    EXPECT_EQ(data.dataCabLength, cab.size());
    // The payload pointer is 3000 + 10 + the cabinet size, which is the first byte after the setup
    // data cabinet, where the first file cabinet starts.
    EXPECT_EQ(data.payloadPointer, image.size() + 10 + cab.size());
    ASSERT_EQ(kutmpFolders().size(), 1u);
    const std::string name = kutmpFolders()[0];
    // The name is KUTMP plus three digits, and the folder is private (mode 0700). Both the
    // unpacked script and the cabinet itself, as kusetup.cab, are in it.
    EXPECT_EQ(name.size(), 8u);
    EXPECT_EQ(name.find_first_not_of("0123456789", 5), std::string::npos) << name;
    EXPECT_EQ(data.folder, tempRoot + "/" + name);
    struct stat st{};
    ASSERT_EQ(::stat(data.folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(TempDir::read(data.folder + "/kusetup.ini"), "[Setup]\r\nAppName=Test\r\n");
    EXPECT_EQ(TempDir::read(data.folder + "/kusetup.cab"), cab);
    setup::RemoveSetupFolder(data.folder);
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(PackageTest, SetupDataCabinetOfAnExactMultipleOf2048Bytes) {
    // 80 bytes of cabinet structure around one stored file named kusetup.ini.
    const std::string cab = testsupport::makeStoredCabinet({CabEntry{"kusetup.ini", std::string(4096 - 80, 'k')}});
    // 4096 is exactly two 2048-byte units. The 3000 bytes of a file cabinet that follow must not
    // get into kusetup.cab, and no byte of the setup data cabinet may be left out.
    ASSERT_EQ(cab.size(), 4096u);
    const std::string exe = package(image, cab, {std::string(3000, 'F')});
    auto data = setup::unpackSetupData(exe, tempRoot);
    EXPECT_EQ(TempDir::read(data.folder + "/kusetup.cab"), cab);
    EXPECT_EQ(TempDir::read(data.folder + "/kusetup.ini"), std::string(4096 - 80, 'k'));
    setup::RemoveSetupFolder(data.folder);
}

struct CorruptCase {
    const char* label;
    std::function<std::string(const std::string& image, const std::string& cab)> bytes;
};

TEST_F(PackageTest, CorruptPackagesGiveCodeOneAndLeaveNoFolder) {
    const std::string cab = testsupport::makeStoredCabinet({CabEntry{"kusetup.ini", "[Setup]\r\n"}});
    // Each case must fail with code 1 and leave no KUTMP folder. The cases are a missing trailer,
    // a non-digit size field, an image length far beyond the file, and a size field 500 bytes
    // larger than the cabinet. A cabinet with its first byte changed and the image alone must fail
    // the same way.
    const std::vector<CorruptCase> cases = {
        {"no trailer", [](auto& img, auto& c) { return img + setup::formatSizeField(c.size()) + c; }},
        {"size field not a number",
         [](auto& img, auto& c) { return img + "00000x0100" + c + "ZYX" + setup::formatSizeField(img.size()); }},
        {"image length beyond the file",
         [](auto& img, auto& c) { return img + setup::formatSizeField(c.size()) + c + "ZYX0099999999"; }},
        {"setup data cabinet cut short",
         [](auto& img, auto& c) {
             return img + setup::formatSizeField(c.size() + 500) + c + "ZYX" + setup::formatSizeField(img.size());
         }},
        {"damaged cabinet",
         [](auto& img, auto& c) {
             std::string bad = c;
             bad[0] = 'X';
             return img + setup::formatSizeField(bad.size()) + bad + "ZYX" + setup::formatSizeField(img.size());
         }},
        {"the program alone", [](auto& img, auto&) { return img; }},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.label);
        expectCorrupt(dir.write("bad.bin", c.bytes(image, cab)), 1);
        EXPECT_TRUE(kutmpFolders().empty());
    }
    // A file that does not exist is reported as corrupt too, with the same code.
    expectCorrupt(dir.file("missing.bin"), 1);
}

TEST_F(PackageTest, AnExistingSetupFolderIsNeverTakenOver) {
    const std::string cab = testsupport::makeStoredCabinet({CabEntry{"kusetup.ini", "[Setup]\r\n"}});
    const std::string exe = package(image, cab);
    // Every possible name is taken, so whichever is drawn exists already.
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "KUTMP%03d", i);
        dir.mkdir(std::string("tmp/") + name);
    }
    dir.write("tmp/KUTMP123/someone-elses.txt", "keep");
    expectCorrupt(exe, 1);
    EXPECT_EQ(kutmpFolders().size(), 1000u);
    EXPECT_EQ(TempDir::read(dir.file("tmp/KUTMP123/someone-elses.txt")), "keep");
}

TEST_F(PackageTest, FileCabinetCopiesAreExactAndThePointerMovesForSkippedFiles) {
    const std::string dataCab = testsupport::makeStoredCabinet({CabEntry{"kusetup.ini", "[Setup]\r\n"}});
    const std::vector<std::string> fileCabs = {
        testsupport::makeStoredCabinet({CabEntry{"one.txt", std::string(4096 - 76, '1')}}),  // 4,096 bytes
        testsupport::makeStoredCabinet({CabEntry{"two.txt", pseudoRandom(5000, 2)}}),
        testsupport::makeStoredCabinet({CabEntry{"three.txt", "third"}}),
    };
    ASSERT_EQ(fileCabs[0].size(), 4096u);
    const std::string exe = package(image, dataCab, fileCabs);
    auto data = setup::unpackSetupData(exe, tempRoot);
    const std::string cabPath = data.folder + "/kufile.cab";
    const std::string dest = dir.mkdir("install");

    // The reader starts at the payload pointer that unpacking returned, which is the start of the
    // first file cabinet.
    setup::PayloadReader reader(exe, data.payloadPointer);
    size_t blocks = 0;
    // The callback fires once per block of at most kCopyBlockSize bytes, so 4096 bytes give
    // ceil(4096 / kCopyBlockSize) calls. The copy returns the byte count.
    EXPECT_EQ(reader.copyCabinet(fileCabs[0].size(), cabPath, [&](size_t n) {
        ++blocks;
        EXPECT_LE(n, setup::kCopyBlockSize);
    }),
              4096u);
    EXPECT_EQ(blocks, (4096 + setup::kCopyBlockSize - 1) / setup::kCopyBlockSize);
    EXPECT_EQ(TempDir::read(cabPath), fileCabs[0]);
    setup::ExtractCabinet(cabPath, dest);
    // copyCabinet does not move the pointer, so every copy must be followed by advance with the
    // same length. Without it, the next copy would read the same cabinet again.
    reader.advance(fileCabs[0].size());
    // The second file is skipped: only the pointer moves.
    reader.advance(fileCabs[1].size());
    reader.copyCabinet(fileCabs[2].size(), cabPath);
    // Each copy replaces kufile.cab, so the third cabinet's bytes are not appended to the first
    // one's.
    EXPECT_EQ(TempDir::read(cabPath), fileCabs[2]) << "kufile.cab is created anew";
    setup::ExtractCabinet(cabPath, dest);
    EXPECT_EQ(TempDir::read(dest + "/three.txt"), "third");
    EXPECT_FALSE(std::filesystem::exists(dest + "/two.txt"));
    EXPECT_EQ(TempDir::read(dest + "/one.txt"), std::string(4096 - 76, '1'));
    setup::RemoveSetupFolder(data.folder);
}

TEST_F(PackageTest, CopiesEndAtTheirLengthOrAtTheEndOfTheSource) {
    const size_t block = setup::kCopyBlockSize;
    const std::string source = dir.write("source.bin", pseudoRandom(2 * block + 100, 3));
    auto fd = base::posixio::openRegularForRead(source);
    struct Case {
        const char* label;
        uint64_t offset, length, expected;
        size_t blocks;
    };
    // Lengths and offsets in these cases are not aligned to blocks: block + 1 takes two callbacks.
    // From offset 100, exactly two blocks remain, and a request for three copies 2 * block bytes
    // with three callbacks, the last read finding nothing. A zero length makes no callback and
    // leaves an empty output file.
    const std::vector<Case> cases = {
        {"two whole blocks", 50, 2 * block, 2 * block, 2},
        {"a block and a bit", 0, block + 1, block + 1, 2},
        {"asked beyond the end: an empty read ends it", 100, 3 * block, 2 * block, 3},
        {"nothing", 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        size_t blocks = 0;
        const std::string out = dir.file("copy.bin");
        EXPECT_EQ(setup::copyRange(fd.get(), source, c.offset, c.length, out, [&](size_t) { ++blocks; }), c.expected);
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(TempDir::read(out), TempDir::read(source).substr(c.offset, c.expected));
    }
}

// Packages made by the package builder, unpacked by a stand-in for Setup that
// reads its own executable.
class BuiltPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script's FilesCount=0 and the zero length fields are placeholders. The builder
        // writes 3, the total size and each cabinet length, and the next test checks them. The
        // second field of an entry is the cabinet length.
        dir.write("data/kusetup.ini",
                  "[Setup]\r\nAppName=Probe\r\nFilesCount=0\r\n\r\n[Files]\r\n"
                  "0=<InstallDir>\\bin\\tool.exe?0?Overwrite?Yes\r\n"
                  "1=<InstallDir>\\big.bin?0?Skip?No\r\n"
                  "2=<InstallDir>\\readme.txt?0?Ask?Yes\r\n");
        dir.write("data/Englishku.lng", "[Info]\r\nid=1033\r\nlng=en\r\n");
        dir.write("data/kuwizard.bmp", "BMwizard");
        dir.write("data/kuheader.bmp", "BMheader");
        files = {dir.write("in/readme.txt", "Read me.\r\n"), dir.write("in/tool.exe", pseudoRandom(70000, 4)),
                 dir.write("in/big.bin", std::string(100000, 'b') + pseudoRandom(9000, 8))};
    }

    int mkpackage(const std::string& image, const std::string& out) {
        // The tool takes the image, the data folder and the output, followed by the source files
        // in order.
        std::vector<std::string> argv{MKPACKAGE_PATH, "-s", image, "-d", dir.file("data"), "-o", out};
        argv.insert(argv.end(), files.begin(), files.end());
        return testsupport::run(argv).exitCode;
    }
    int runProbe(const std::string& exe, const std::string& dest, const std::string& skip = "-1") {
        // "-1" skips no entry. TMPDIR points the probe's KUTMP folder at tempRoot, where
        // kutmpFolders looks for it.
        return testsupport::run({exe, dest, skip}, "", "", {"TMPDIR=" + tempRoot}).exitCode;
    }
    std::vector<std::string> kutmpFolders() const { return testsupport::entriesStartingWith(tempRoot, "KUTMP"); }

    TempDir dir;
    std::string tempRoot = dir.mkdir("tmp");
    std::vector<std::string> files;
};

TEST_F(BuiltPackageTest, LayoutAndScriptValues) {
    const std::string image = dir.write("image.bin", pseudoRandom(12345, 6));
    const std::string pkg = dir.file("pkg.bin");
    ASSERT_EQ(mkpackage(image, pkg), 0);
    const std::string bytes = TempDir::read(pkg);
    ASSERT_EQ(bytes.substr(0, 12345), TempDir::read(image));
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "ZYX0000012345");

    auto data = setup::unpackSetupData(pkg, tempRoot);
    EXPECT_EQ(data.imageLength, 12345u);
    setup::SetupScript script;
    ASSERT_TRUE(script.load(data.folder + "/kusetup.ini"));
    EXPECT_EQ(script.integer(setup::keys::FilesCount), 3);
    // The sizes of the three sources are added up: 10 bytes of "Read me.\r\n", 70000 bytes and
    // 100000 + 9000 bytes.
    EXPECT_EQ(script.integer(setup::keys::FilesSize), 10 + 70000 + 109000);
    EXPECT_EQ(script.text(setup::keys::AppName), "Probe");
    uint64_t cabinets = 0;
    for (int k = 0; k < 3; ++k) {
        auto e = setup::fileEntry(script, k);
        ASSERT_EQ(e.status, setup::FileEntryResult::Status::Ok);
        EXPECT_GT(e.entry.cabinetLength, 0u);
        cabinets += e.entry.cabinetLength;
    }
    EXPECT_EQ(setup::fileEntry(script, 1).entry.existMode, setup::ExistMode::Skip);
    // The layout adds up exactly: 12345 image bytes, the 10-byte size field, the data cabinet,
    // each file cabinet, and the 13-byte trailer.
    EXPECT_EQ(bytes.size(), 12345 + 10 + data.dataCabLength + cabinets + 13);
    for (const char* name : {"Englishku.lng", "kuwizard.bmp", "kuheader.bmp"})
        EXPECT_EQ(TempDir::read(data.folder + "/" + name), TempDir::read(dir.file(std::string("data/") + name)));
    setup::RemoveSetupFolder(data.folder);
}

TEST_F(BuiltPackageTest, TheProgramUnpacksAndInstallsFromItsOwnFile) {
    const std::string pkg = dir.file("setup-probe");
    ASSERT_EQ(mkpackage(SETUP_PROBE_PATH, pkg), 0);
    const std::string dest = dir.mkdir("install");
    ASSERT_EQ(runProbe(pkg, dest), 0);
    EXPECT_EQ(TempDir::read(dest + "/readme.txt"), TempDir::read(files[0]));
    EXPECT_EQ(TempDir::read(dest + "/bin/tool.exe"), TempDir::read(files[1]));
    EXPECT_EQ(TempDir::read(dest + "/big.bin"), TempDir::read(files[2]));
    EXPECT_TRUE(kutmpFolders().empty());

    // Skipping the middle entry still reads the last one from the right place.
    const std::string dest2 = dir.mkdir("install2");
    // Skipping entry 1 leaves big.bin out. readme.txt, entry 2, is still correct, which shows the
    // pointer moved past the skipped cabinet.
    ASSERT_EQ(runProbe(pkg, dest2, "1"), 0);
    EXPECT_FALSE(std::filesystem::exists(dest2 + "/big.bin"));
    EXPECT_EQ(TempDir::read(dest2 + "/readme.txt"), TempDir::read(files[0]));
    EXPECT_TRUE(kutmpFolders().empty());
}

TEST_F(BuiltPackageTest, NoSetupFolderIsLeftOnAnyWayOut) {
    const std::string pkg = dir.file("setup-probe");
    ASSERT_EQ(mkpackage(SETUP_PROBE_PATH, pkg), 0);
    const std::string good = TempDir::read(pkg);
    const size_t probeSize = TempDir::read(SETUP_PROBE_PATH).size();

    struct WayOut {
        const char* label;
        std::string bytes;
        int exitCode;
    };
    std::string damagedFileCab = good;
    // The flipped byte is 40 bytes before the trailer, so it lies in the last file cabinet. The
    // setup data unpacks and the failure comes only when that file is installed.
    damagedFileCab[damagedFileCab.size() - 13 - 40] ^= 0x55;  // inside the last file cabinet's data
    const std::vector<WayOut> ways = {
        {"success", good, 0},
        {"trailer cut off", good.substr(0, good.size() - 13), 11},
        {"setup data cabinet damaged",
         good.substr(0, probeSize + 10) + "XXXX" + good.substr(probeSize + 14), 11},
        {"file cabinet damaged", damagedFileCab, 4},
    };
    for (const WayOut& w : ways) {
        SCOPED_TRACE(w.label);
        const std::string exe = dir.write("variant", w.bytes);
        ::chmod(exe.c_str(), 0755);
        // Every way out, including success, must leave tempRoot with no KUTMP folder. Each case
        // checks its own exit code.
        EXPECT_EQ(runProbe(exe, dir.mkdir(std::string("dest-") + w.label)), w.exitCode);
        EXPECT_TRUE(kutmpFolders().empty());
    }
}

TEST_F(BuiltPackageTest, UnreadableFilesEntryEndsWithoutAFolderLeft) {
    // The builder never writes a length that is not a number, so this package is made by hand.
    const std::string image = TempDir::read(SETUP_PROBE_PATH);
    const std::string cab = testsupport::makeStoredCabinet(
        {CabEntry{"kusetup.ini", "[Setup]\r\nFilesCount=1\r\n[Files]\r\n0=<InstallDir>\\x?abc?Overwrite?Yes\r\n"}});
    const std::string exe = dir.write("handmade", image + setup::formatSizeField(cab.size()) + cab + "ZYX" +
                                                      setup::formatSizeField(image.size()));
    ::chmod(exe.c_str(), 0755);
    // The probe must end with exit code 3 and still remove the folder it unpacked into.
    EXPECT_EQ(runProbe(exe, dir.mkdir("dest")), 3);
    EXPECT_TRUE(kutmpFolders().empty());
}

}  // namespace
