// Archives of every kind the library reads, made at test time by the tools
// of this machine, unpacked and compared with what was packed.
#include "tests/archive/unpackfixture.h"

#include "base/pathrules.h"

#include <sys/stat.h>

using namespace archivetest;
using orvo::archive::UnpackReport;

namespace {

// One parameter per archive kind: the peer tool it needs, the commands that pack the source
// folder, and the folder the archive must unpack into.
struct FormatCase {
    const char* label;
    const char* archive;  // made in the temporary folder
    const char* peer;
    std::vector<std::vector<std::string>> commands;  // run in the source folder
    const char* folder;                              // what the archive unpacks into
    // False only for cab: gcab is given a list of files, so the archive holds no empty folder.
    bool keepsEmptyFolders;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }

class UnpackFormats : public UnpackTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(UnpackFormats, UnpacksWhatWasPacked) {
    const FormatCase& c = GetParam();
    REQUIRE_PEER(c.peer);
    const std::string src = makeSource();
    for (const auto& cmd : c.commands) make(cmd, src);

    // The archive is unpacked from the temporary folder.
    UnpackReport report = unpack(tmp.file(c.archive));
    EXPECT_TRUE(report.ok()) << report.failures.front().name << ": " << report.failures.front().reason;
    // The expected folder is the archive name without its final extension. So t.tar.gz unpacks
    // into "t.tar", while data.tar.tar becomes "data".
    const std::string dest = base::pathrules::join(out(), c.folder);
    EXPECT_EQ(report.destination, dest);
    const Tree got = snapshot(dest);
    // Files and their contents must match the source; folders are compared only in the check
    // below.
    EXPECT_EQ(filesOf(got), filesOf(snapshot(src)));
    if (c.keepsEmptyFolders) {
        // The count guard gives "" when "empty" is missing, so the comparison fails instead of
        // at() throwing.
        EXPECT_EQ(got.count("empty") ? got.at("empty") : "", "D");
    }
    // Only files are counted: the four of the source, whatever folders are made.
    EXPECT_EQ(report.filesWritten, 4u);
}

const std::vector<std::string> kCabFiles = {"a.txt", "sub/b.bin", "sub/deeper/c.txt", "sub/zero.txt"};

// gcab gets an explicit list of the four files rather than ".".
std::vector<std::string> cabCommand() {
    std::vector<std::string> argv = {"gcab", "-c", "-z", "../t.cab"};
    argv.insert(argv.end(), kCabFiles.begin(), kCabFiles.end());
    return argv;
}

INSTANTIATE_TEST_SUITE_P(
    Peers, UnpackFormats,
    ::testing::Values(
        FormatCase{"7z LZMA2 solid", "t.7z", "7z", {{"7z", "a", "-bd", "-m0=LZMA2", "-ms=on", "../t.7z", "."}}, "t", true},
        FormatCase{"7z BCJ", "bcj.7z", "7z", {{"7z", "a", "-bd", "-mf=BCJ", "-m0=LZMA2", "../bcj.7z", "."}}, "bcj", true},
        FormatCase{"7z not solid", "ns.7z", "7z", {{"7z", "a", "-bd", "-ms=off", "../ns.7z", "."}}, "ns", true},
        FormatCase{"tar", "t.tar", "tar", {{"tar", "cf", "../t.tar", "."}}, "t", true},
        FormatCase{"tar.gz", "t.tar.gz", "gzip", {{"tar", "czf", "../t.tar.gz", "."}}, "t.tar", true},
        FormatCase{"tar.xz", "t.tar.xz", "xz", {{"tar", "cJf", "../t.tar.xz", "."}}, "t.tar", true},
        FormatCase{"tgz", "t.tgz", "gzip", {{"tar", "czf", "../t.tgz", "."}}, "t", true},
        FormatCase{"data.tar.tar", "data.tar.tar", "tar", {{"tar", "cf", "../data.tar.tar", "."}}, "data", true},
        FormatCase{"cab", "t.cab", "gcab", {cabCommand()}, "t", false},
        FormatCase{"iso", "t.iso", "genisoimage", {{"genisoimage", "-quiet", "-J", "-R", "-o", "../t.iso", "."}}, "t",
                   true},
        FormatCase{"ZIP upper case", "T.ZIP", "zip", {{"zip", "-qr", "../T.ZIP", "."}}, "T", true},
        FormatCase{"JAR upper case", "LIB.JAR", "zip", {{"zip", "-qr", "../LIB.JAR", "."}}, "LIB", true}),
    [](const auto& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "7z LZMA2 solid" becomes
        // "7z_LZMA2_solid".
        for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The single stream of a .Z or .gz file: named after the archive.
TEST_F(UnpackTest, SingleStreamIsNamedAfterTheArchive) {
    REQUIRE_PEER("compress");
    const std::string src = makeSource();
    // The .Z holds one stream with no name of its own, so b.bin.Z unpacks to out/b.bin/b.bin.
    make({"sh", "-c", "compress -c sub/b.bin > ../b.bin.Z", ""}, src);
    UnpackReport report = unpack(tmp.file("b.bin.Z"));
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/b.bin/b.bin")), testsupport::TempDir::read(src + "/sub/b.bin"));
}

// No packaged tool writes LHA archives; the stored (-lh0-) form is simple
// enough to write here: a level-0 header with a CRC-16 of the data.
TEST_F(UnpackTest, LzhArchive) {
    const std::string data = "stored in an lzh archive\n";
    // CRC-16 with the reflected polynomial 0xA001 and initial value 0, taking each byte's low bit
    // first.
    std::uint16_t crc = 0;
    for (unsigned char b : data) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    // Writes v as n little-endian bytes, for example le(25, 4) gives 19 00 00 00.
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string name = "note.txt";
    // The header holds the method "-lh0-", then the packed and original sizes (equal, since the
    // data is stored), a fixed time and date, attribute 0x20, header level 0, the name length, the
    // name and the data CRC.
    std::string rest = "-lh0-" + le(data.size(), 4) + le(data.size(), 4) + le(0, 2) + le(0x5821, 2) + "\x20" +
                       std::string(1, '\0') + char(name.size()) + name + le(crc, 2);
    unsigned sum = 0;
    for (unsigned char b : rest) sum += b;
    // The first byte is the header length and the second is the low byte of the header's byte sum
    // (a sum of 0x1234 gives 0x34). The 25 data bytes follow, and a zero byte ends the archive.
    const std::string archive = tmp.write("t.LZH", std::string(1, char(rest.size())) + char(sum & 0xFF) + rest + data +
                                                       std::string(1, '\0'));
    UnpackReport report = unpack(archive);
    EXPECT_TRUE(report.ok());
    // The upper-case .LZH is removed like any extension, so the file lands in out/t.
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/t/note.txt")), data);
}

TEST_F(UnpackTest, KeepsPermissionBitsButNeverSetuid) {
    REQUIRE_PEER("python3");
    // tar as a peer would refuse to store what we want to see refused; python's tarfile stores anything.
    make({"python3", "-c",
          "import tarfile, io\n"
          "t = tarfile.open('modes.tar', 'w')\n"
          "for name, mode in (('tool.sh', 0o4755), ('private.txt', 0o600), ('shared', 0o2775)):\n"
          "    i = tarfile.TarInfo(name); i.mode = mode; i.size = 2; t.addfile(i, io.BytesIO(b'ok'))\n"
          "t.close()\n"},
         tmp.path());
    UnpackReport report = unpack(tmp.file("modes.tar"));
    ASSERT_TRUE(report.ok());
    // The setuid (04000) and setgid (02000) bits must be cleared while the rest is kept: 04755
    // gives 0755, 02775 gives 0775, and 0600 stays. The 07777 mask keeps those bits visible to the
    // check.
    for (auto [name, mode] : {std::pair{"tool.sh", 0755}, {"private.txt", 0600}, {"shared", 0775}}) {
        struct stat st{};
        ASSERT_EQ(::stat(tmp.file(std::string("out/modes/") + name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, unsigned(mode)) << name;
    }
}

TEST_F(UnpackTest, ReportsProgressUpToTheTotal) {
    REQUIRE_PEER("7z");
    const std::string src = makeSource();
    make({"7z", "a", "-bd", "../p.7z", "."}, src);
    std::uint64_t calls = 0, lastDone = 0, lastTotal = 0;
    // No call may report more done than its total.
    job.onProgress = [&](std::uint64_t done, std::uint64_t total) {
        ++calls;
        EXPECT_LE(done, total);
        lastDone = done;
        lastTotal = total;
    };
    ASSERT_TRUE(unpack(tmp.file("p.7z")).ok());
    EXPECT_GT(calls, 0u);
    // The last call must report the work as complete, with done equal to total.
    EXPECT_EQ(lastDone, lastTotal);
    EXPECT_GE(lastTotal, 350000u);
}

}  // namespace
