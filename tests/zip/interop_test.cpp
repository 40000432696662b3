// Archives made at test time by the peers on this machine (Info-ZIP zip, 7z,
// python3's zipfile), read by the engine and extracted end to end by orvo-zip.
#include "peers.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"
#include "zip/OrvoUnZip.h"
#include "zipbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace orvo::zip;
using namespace ziptest;
namespace fs = std::filesystem;

namespace {

// Walks the current directory and writes an archive to argv[2] with the method chosen by argv[1];
// names not in the map fall back to deflate. Directories become entries of their own. "prepended"
// writes 500 copies of a shell stub ahead of the archive, so every offset is shifted. "zip64"
// forces Zip64 per file and strips the leading "./" with p[2:].
const char* kPython = R"(
import os, sys, zipfile
mode, out = sys.argv[1], sys.argv[2]
method = {'stored': zipfile.ZIP_STORED, 'bzip2': zipfile.ZIP_BZIP2, 'lzma': zipfile.ZIP_LZMA}.get(mode, zipfile.ZIP_DEFLATED)
with open(out, 'wb') as f:
    if mode == 'prepended':
        f.write(b'#!/bin/sh\necho stub\n' * 500)
    with zipfile.ZipFile(f, 'w', method) as z:
        for root, dirs, files in os.walk('.'):
            for d in dirs:
                z.write(os.path.join(root, d))
            for n in files:
                p = os.path.join(root, n)
                if mode == 'zip64':
                    with open(p, 'rb') as src, z.open(p[2:], 'w', force_zip64=True) as dst:
                        dst.write(src.read())
                else:
                    z.write(p)
)";

using testsupport::pseudoRandom;

// Regular files below root: relative path -> content.
std::map<std::string, std::string> filesBelow(const std::string& root) {
    // Keys are paths relative to root, so a source tree and an extracted tree compare with one map
    // equality; directories are left out, empty files are kept.
    std::map<std::string, std::string> out;
    for (auto& p : fs::recursive_directory_iterator(root))
        if (p.is_regular_file())
            out[fs::relative(p.path(), root).string()] = testsupport::TempDir::read(p.path().string());
    return out;
}

// One peer invocation; label names the instantiated test and is what PrintTo prints.
struct PeerCase {
    const char* label;
    std::vector<std::string> argv;  // "@ARCHIVE" is replaced; empty argv[0] means stdout is the archive
    std::string password;
    bool streamed = false;  // the peer writes the archive to a pipe
    // -1 leaves the method of sub/numbers.txt unchecked; otherwise the value is a ZIP method id (9
    // Deflate64, 12 bzip2, 14 LZMA in the cases below).
    int method = -1;        // the method of the compressible entries, when set
};
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.label; }

}  // namespace

class Interop : public testing::TestWithParam<PeerCase> {
protected:
    testsupport::TempDir tmp;
    std::string src, archive;

    // The tree mixes an empty file, 20000 compressible number lines, 200000 pseudo-random bytes
    // that do not shrink, a 70000-byte run of one letter, and UTF-8 directory and file names.
    void SetUp() override {
        src = tmp.mkdir("src");
        tmp.write("src/a.txt", "alpha\nbeta\n");
        tmp.write("src/empty.txt", "");
        std::string numbers;
        for (int i = 0; i < 20000; ++i) numbers += std::to_string(i) + "\n";
        tmp.write("src/sub/numbers.txt", numbers);
        tmp.write("src/sub/random.bin", pseudoRandom(200000, 7));
        tmp.write("src/sub/deeper/z.txt", std::string(70000, 'z'));
        tmp.write("src/d\xC3\xA4t/\xC3\xBC.txt", "umlaut");
        archive = tmp.file("peer.zip");
    }

    // The peer runs inside src and archives "." so entry names are relative; a streamed peer's
    // stdout is the archive and is written to the archive path.
    void make(const PeerCase& c) {
        std::vector<std::string> argv;
        for (const auto& a : c.argv) argv.push_back(a == "@ARCHIVE" ? archive : a);
        RunResult r = run(argv, src);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        if (c.streamed) writeFile(archive, r.out);
        // A peer that exits 0 but writes nothing stops the test here, before the engine reads a
        // missing file.
        ASSERT_TRUE(fs::exists(archive));
    }

    RunResult orvoZip(std::vector<std::string> args) {
        // The CLI path goes first so callers pass only the subcommand and its arguments.
        args.insert(args.begin(), ORVO_ZIP_EXE);
        return run(args);
    }
};

// A fixture of its own, so that only the cases with a password are instantiated for it.
class InteropEncrypted : public Interop {};

TEST_P(Interop, EngineReadsEveryEntryWithItsCrc) {
    const auto& c = GetParam();
    // A peer not installed fails the test instead of skipping it.
    ASSERT_TRUE(havePeer(c.argv[0]));
    make(c);
    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory();
    auto expected = filesBelow(src);
    size_t files = 0;
    // Folder entries are skipped; each file entry must exist in the source tree with the same
    // size.
    for (long i = 0; i < zip.EntryCount(); ++i) {
        const TZipHeaderInfo& e = zip.Entry(i);
        if (e.isFolder()) continue;
        ++files;
        ASSERT_TRUE(expected.count(e.fullName())) << e.fullName();
        EXPECT_EQ(e.uncompressedSize64(), expected[e.fullName()].size()) << e.fullName();
        // AE-2 entries carry no CRC; everything else does.
        if (e.Crc32 != 0) {
            EXPECT_EQ(e.Crc32, crcOf(expected[e.fullName()])) << e.fullName();
        }
        if (c.streamed) {
            // An archive written to a pipe must flag every entry as having a data descriptor.
            EXPECT_TRUE(e.hasDataDescriptor());
        }
        if (c.method >= 0 && e.fullName() == "sub/numbers.txt") {  // peers store what does not shrink
            EXPECT_EQ(e.Method, c.method) << e.fullName();
        }
    }
    // Names not in the source fail above, so an equal count also means no source file is missing.
    EXPECT_EQ(files, expected.size());
    EXPECT_FALSE(zip.IsDamaged());
}

TEST_P(Interop, OrvoZipExtractsAndTestsEndToEnd) {
    const auto& c = GetParam();
    ASSERT_TRUE(havePeer(c.argv[0]));
    make(c);
    std::vector<std::string> pw;
    // -p is added only when the case has a password, so plain archives are extracted and tested
    // without one.
    if (!c.password.empty()) pw = {"-p", c.password};

    auto args = std::vector<std::string>{"extract", archive, "-d", tmp.file("out")};
    args.insert(args.end(), pw.begin(), pw.end());
    RunResult r = orvoZip(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The whole tree is compared, paths and contents, including the empty file and the UTF-8
    // names.
    EXPECT_EQ(filesBelow(tmp.file("out")), filesBelow(src));

    args = {"test", archive};
    args.insert(args.end(), pw.begin(), pw.end());
    r = orvoZip(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;

    r = orvoZip({"list", archive});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The leading space and the newline make this match the whole path, not a longer name ending
    // in it.
    EXPECT_NE(r.out.find(" sub/numbers.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("d\xC3\xA4t/\xC3\xBC.txt"), std::string::npos) << r.out;

    // Extracting again keeps the existing files (the default is never) and says so.
    r = orvoZip({"extract", archive, "-d", tmp.file("out"), "-p", c.password.empty() ? "x" : c.password});
    // -p is passed every time, with "x" for unencrypted archives, and exit code 1 reports files
    // that were kept.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("a.txt: exists, not overwritten"), std::string::npos) << r.err;
}

TEST_P(InteropEncrypted, WrongPasswordWritesNothing) {
    make(GetParam());
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out"), "-p", "not-it"});
    EXPECT_EQ(r.exitCode, 1);
    // The error names the entry that failed, and no file may be left in the output tree, not even
    // a partial one.
    EXPECT_NE(r.err.find("sub/random.bin: wrong password"), std::string::npos) << r.err;
    EXPECT_TRUE(filesBelow(tmp.file("out")).empty());
}

// Info-ZIP, 7z and python3 cases; their argvs are run in src by make().
const std::vector<PeerCase>& peerCases() {
    static const std::vector<PeerCase> cases{PeerCase{"ZipStore", {"zip", "-q", "-r", "-0", "@ARCHIVE", "."}},
        PeerCase{"ZipDeflate", {"zip", "-q", "-r", "-6", "@ARCHIVE", "."}},
        PeerCase{"ZipEncrypted", {"zip", "-q", "-r", "-P", "s3cret", "@ARCHIVE", "."}, "s3cret"},
        PeerCase{"ZipForcedZip64", {"zip", "-q", "-r", "-fz", "@ARCHIVE", "."}},
        PeerCase{"ZipToPipeWithDataDescriptors", {"zip", "-q", "-r", "-", "."}, "", true},
        PeerCase{"SevenZipDeflate", {"7z", "a", "-tzip", "-mm=Deflate", "@ARCHIVE", "."}},
        PeerCase{"SevenZipAes128", {"7z", "a", "-tzip", "-pPa55", "-mem=AES128", "@ARCHIVE", "."}, "Pa55"},
        PeerCase{"SevenZipAes256", {"7z", "a", "-tzip", "-pPa55", "-mem=AES256", "@ARCHIVE", "."}, "Pa55"},
        // The methods other writers choose besides deflate.
        PeerCase{"SevenZipDeflate64", {"7z", "a", "-tzip", "-mm=Deflate64", "@ARCHIVE", "."}, "", false, 9},
        PeerCase{"SevenZipBzip2", {"7z", "a", "-tzip", "-mm=BZip2", "@ARCHIVE", "."}, "", false, 12},
        PeerCase{"SevenZipLzma", {"7z", "a", "-tzip", "-mm=LZMA", "@ARCHIVE", "."}, "", false, 14},
        PeerCase{"SevenZipAes256Bzip2", {"7z", "a", "-tzip", "-pPa55", "-mem=AES256", "-mm=BZip2", "@ARCHIVE", "."}, "Pa55", false, 12},
        PeerCase{"SevenZipZipCryptoLzma", {"7z", "a", "-tzip", "-pPa55", "-mm=LZMA", "@ARCHIVE", "."}, "Pa55", false, 14},
        PeerCase{"PythonStored", {"python3", "-c", kPython, "stored", "@ARCHIVE"}},
        PeerCase{"PythonDeflated", {"python3", "-c", kPython, "deflated", "@ARCHIVE"}},
        PeerCase{"PythonBzip2", {"python3", "-c", kPython, "bzip2", "@ARCHIVE"}, "", false, 12},
        PeerCase{"PythonLzma", {"python3", "-c", kPython, "lzma", "@ARCHIVE"}, "", false, 14},
        PeerCase{"PythonForcedZip64", {"python3", "-c", kPython, "zip64", "@ARCHIVE"}},
        PeerCase{"PythonPrependedData", {"python3", "-c", kPython, "prepended", "@ARCHIVE"}}};
    return cases;
}

// Keeps only the cases with a password, for InteropEncrypted.
std::vector<PeerCase> encryptedPeerCases() {
    std::vector<PeerCase> out;
    for (const PeerCase& c : peerCases())
        if (!c.password.empty()) out.push_back(c);
    return out;
}

// Test names end in the case label, such as
// Peers/Interop.EngineReadsEveryEntryWithItsCrc/ZipStore.
std::string caseName(const testing::TestParamInfo<PeerCase>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(Peers, Interop, testing::ValuesIn(peerCases()), caseName);

INSTANTIATE_TEST_SUITE_P(Peers, InteropEncrypted, testing::ValuesIn(encryptedPeerCases()), caseName);

class InteropMore : public Interop {};

// zip "-" "-" reads the data from stdin and writes the archive to stdout, so the single entry is
// named "-" and extracts to a file named "-".
TEST_F(InteropMore, InfoZipReadingStdinIntoAPipe) {
    std::string input;
    for (int i = 0; i < 30000; ++i) input += "stdin line " + std::to_string(i) + "\n";
    RunResult made = run({"zip", "-q", "-", "-"}, src, input);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    writeFile(archive, made.out);
    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory();
    ASSERT_EQ(zip.EntryCount(), 1);
    EXPECT_EQ(zip.EntryPath(0), "-");
    EXPECT_TRUE(zip.Entry(0).hasDataDescriptor());
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(testsupport::TempDir::read(tmp.file("out/-")) == input);
}

TEST_F(InteropMore, InfoZipArchiveAndEntryComments) {
    // A PeerCase built inline; its label is also the name of the peer it runs.
    make({"zip", {"zip", "-q", "-r", "@ARCHIVE", "."}});
    // -z reads the archive comment from stdin; the engine is expected to return it without the
    // input's trailing newline.
    ASSERT_EQ(run({"zip", "-q", "-z", archive}, src, "the archive comment\n").exitCode, 0);
    // -c sets the comment of a.txt alone, so exactly one entry must match.
    ASSERT_EQ(run({"zip", "-q", "-c", archive, "a.txt"}, src, "about a\n").exitCode, 0);
    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory();
    EXPECT_TRUE(zip.HasArchiveComment());
    EXPECT_EQ(zip.ArchiveComment(), "the archive comment");
    bool seen = false;
    for (long i = 0; i < zip.EntryCount(); ++i)
        if (zip.EntryPath(i) == "a.txt") {
            EXPECT_EQ(zip.EntryComment(i), "about a");
            seen = true;
        }
    EXPECT_TRUE(seen);
}

TEST_F(InteropMore, Utf8PasswordOfLinuxPeersIsTried) {
    // Info-ZIP takes the password's bytes as given: UTF-8 here.
    make({"zip", {"zip", "-q", "-r", "-P", "p\xC3\xA4ss", "@ARCHIVE", "."}, "p\xC3\xA4ss"});
    // The CLI is given the password's UTF-8 bytes exactly as Info-ZIP used them.
    RunResult r = orvoZip({"test", archive, "-p", "p\xC3\xA4ss"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(InteropMore, TruncatedPeerArchivesFailCleanly) {
    make({"zip", {"zip", "-q", "-r", "@ARCHIVE", "."}});
    std::string whole = testsupport::TempDir::read(archive);
    // Cuts range from 100 bytes, inside the first entry, to 40 bytes short of the end, which
    // breaks the end record; both commands must end with 1 or 2, not a crash.
    for (size_t cut : {size_t(100), whole.size() / 3, whole.size() / 2, whole.size() - 40}) {
        SCOPED_TRACE(cut);
        std::string part = tmp.file("cut" + std::to_string(cut) + ".zip");
        writeFile(part, whole.substr(0, cut));
        std::string out = tmp.file("cutout" + std::to_string(cut));
        RunResult r = orvoZip({"extract", part, "-d", out});
        EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << r.exitCode << r.err;
        r = orvoZip({"test", part});
        EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << r.exitCode << r.err;
    }
    // Only the archive, its cut copies and their output folders exist.
    for (auto& p : fs::directory_iterator(tmp.path())) {
        std::string n = p.path().filename().string();
        // rfind(..., 0) == 0 tests that the name starts with "cut", which covers both the cut
        // archives and their "cutout" folders.
        EXPECT_TRUE(n == "src" || n == "peer.zip" || n.rfind("cut", 0) == 0) << n;
    }
}

TEST_F(InteropMore, BadCrcIsReportedAndFileNotLeft) {
    make({"zip", {"zip", "-q", "-r", "-0", "@ARCHIVE", "."}});
    std::string bytes = testsupport::TempDir::read(archive);
    // The archive is stored (-0), so the text sits in it as is; changing one byte keeps the size
    // and breaks only the CRC.
    size_t at = bytes.find("alpha\nbeta");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'A';  // stored data changed behind the CRC's back
    writeFile(archive, bytes);
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("a.txt: CRC error"), std::string::npos) << r.err;
    // The failed file is removed while the other entries are still extracted.
    EXPECT_FALSE(fs::exists(tmp.file("out/a.txt")));
    EXPECT_TRUE(fs::exists(tmp.file("out/sub/numbers.txt")));
}

TEST_F(InteropMore, SplitArchiveReadsItsSiblingParts) {
    // -s 64k splits the archive; the first part is peer.z01 and peer.zip holds the end.
    make({"zip", {"zip", "-q", "-r", "-s", "64k", "@ARCHIVE", "."}});
    ASSERT_TRUE(fs::exists(tmp.file("peer.z01")));
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(filesBelow(tmp.file("out")), filesBelow(src));
    // Without its first part the set cannot be read: an error, no crash.
    fs::remove(tmp.file("peer.z01"));
    r = orvoZip({"test", archive});
    // Exit 2, not 1: the set cannot be read at all.
    EXPECT_EQ(r.exitCode, 2) << r.err;
}

TEST_F(InteropMore, StreamedArchiveWithoutDirectoryIsRecoveredFromDescriptors) {
    make({"zip", {"zip", "-q", "-r", "-", "."}, "", true});
    std::string bytes = testsupport::TempDir::read(archive);
    // The first central header signature marks where the directory starts; cutting there drops it
    // and the end record.
    size_t central = bytes.find("PK\1\2");
    ASSERT_NE(central, std::string::npos);
    writeFile(archive, bytes.substr(0, central));  // no central directory, no end record
    TOrvoUnZip zip;
    zip.SetZipName(archive);
    // With izAssumeBad the archive is marked damaged, yet every entry is found from its data
    // descriptor and passes its CRC.
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    zip.SetDestDir(tmp.file("out"));
    zip.DoAll = true;
    zip.RecreateDirs = true;
    std::vector<long> bad;
    zip.OnBadCRC = [&](TOrvoUnZip&, uint32_t, uint32_t, long i) { bad.push_back(i); };
    zip.ExtractArchive();
    EXPECT_TRUE(zip.IsDamaged());
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(filesBelow(tmp.file("out")), filesBelow(src));
}

TEST_F(InteropMore, WrongCentralOffsetInPeerArchiveIsRepaired) {
    make({"zip", {"zip", "-q", "-r", "@ARCHIVE", "."}});
    std::string bytes = testsupport::TempDir::read(archive);
    size_t end = bytes.rfind("PK\5\6");
    ASSERT_NE(end, std::string::npos);
    // Offset 16 of the end record is the central directory's offset; adding 3 to its low byte
    // points the engine at the wrong place, and extraction must still succeed.
    bytes[end + 16] = char(bytes[end + 16] + 3);
    writeFile(archive, bytes);
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(filesBelow(tmp.file("out")), filesBelow(src));
}

TEST_F(InteropMore, TamperedAesDataFailsItsAuthentication) {
    // One entry, stored (-mm=Copy), so the encrypted data is as long as a.txt.
    make({"7z", {"7z", "a", "-tzip", "-pPa55", "-mem=AES256", "-mm=Copy", "@ARCHIVE", "a.txt"}, "Pa55"});
    TOrvoUnZip probe;
    probe.SetZipName(archive);
    probe.LoadDirectory();
    ASSERT_EQ(probe.EntryCount(), 1);
    ASSERT_TRUE(probe.Entry(0).isAes());
    // Flip one byte of the encrypted data (behind header, name, extra, salt and verifier).
    std::string bytes = testsupport::TempDir::read(archive);
    const TZipHeaderInfo& e = probe.Entry(0);
    // The archive starts with this entry's local header; bytes 28 and 29 hold its extra field
    // length, little-endian.
    size_t localExtra = size_t(uint8_t(bytes[28])) | size_t(uint8_t(bytes[29])) << 8;
    // 30 fixed header bytes, then name, extra, salt and the 2-byte password verifier give the
    // first encrypted byte; byte 3 past it has bit 0x40 flipped.
    size_t data = 30 + e.NameLength + localExtra + e.AesInfo->saltLength() + 2;
    bytes[data + 3] = char(bytes[data + 3] ^ 0x40);
    writeFile(archive, bytes);
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out"), "-p", "Pa55"});
    EXPECT_EQ(r.exitCode, 1);
    // A failed authentication is reported as a wrong password, and the file is not left behind.
    EXPECT_NE(r.err.find("a.txt: wrong password"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(tmp.file("out/a.txt")));
}

TEST_F(InteropMore, UnixPermissionsAsUnzipGivesThem) {
    // rwx bits of entries made on Unix are restored; setuid, setgid and sticky never.
    const std::vector<std::pair<std::string, mode_t>> modes = {
        {"a.txt", 0750}, {"sub/numbers.txt", 04755}, {"sub/random.bin", 0444}, {"sub/deeper", 01700}};
    // Modes are set on the source before archiving: 04755 sets setuid and 01700 sets sticky on a
    // directory.
    for (const auto& [rel, mode] : modes) ASSERT_EQ(::chmod((src + "/" + rel).c_str(), mode), 0) << rel;
    make({"zip", {"zip", "-q", "-r", "@ARCHIVE", "."}});
    // Info-ZIP's unzip extracts the same archive as the reference for the comparison below.
    ASSERT_EQ(run({"unzip", "-q", archive, "-d", tmp.file("peer")}).exitCode, 0);
    RunResult r = orvoZip({"extract", archive, "-d", tmp.file("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto& [rel, mode] : modes) {
        struct stat ours{}, peer{};
        ASSERT_EQ(::stat(tmp.file("out/" + rel).c_str(), &ours), 0) << rel;
        ASSERT_EQ(::stat(tmp.file("peer/" + rel).c_str(), &peer), 0) << rel;
        // Only the rwx bits of the set mode may survive, and the result must also equal what unzip
        // gave.
        EXPECT_EQ(ours.st_mode & 07777, mode & 0777) << rel;
        EXPECT_EQ(ours.st_mode & 07777, peer.st_mode & 07777) << rel;
    }
}

// Help exits 0; extract without -d and a missing archive are both usage or input errors with exit
// 2.
TEST(OrvoZipCli, HelpAndUsage) {
    RunResult r = run({ORVO_ZIP_EXE, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("extract ARCHIVE -d DIR"), std::string::npos);
    EXPECT_EQ(run({ORVO_ZIP_EXE, "extract", "x.zip"}).exitCode, 2);
    r = run({ORVO_ZIP_EXE, "list", "/nonexistent/x.zip"});
    EXPECT_EQ(r.exitCode, 2);
}
