// Archives written by the engine (and by orvo-zip add / sfx), checked by the
// peers on this machine: unzip -t, 7z t and python3's zipfile, which reads
// every entry and compares it with the source.
#include "../peers.h"
#include "tests/support/testdata.h"
#include "writetestkit.h"
#include "zip/bytes.h"
#include "zip/write/OrvoZip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

// tree maps each stored name to the content the peers must find; add writes the file under src/
// and records it there.
class Interop : public testing::Test {
protected:
    testsupport::TempDir dir;
    std::string archive = dir.file("out.zip");
    std::map<std::string, std::string> tree;  // stored name -> content

    // An ASSERT failing in SetUp stops the test before its body, so each test can rely on all
    // three tools being present.
    void SetUp() override {
        for (const char* peer : {"unzip", "7z", "python3"}) ASSERT_TRUE(havePeer(peer)) << peer;
    }
    void add(const std::string& name, const std::string& content) {
        dir.write("src/" + name, content);
        tree[name] = content;
    }
    // Four files: a large text, 100000 pseudo-random bytes that hardly compress, an empty file and
    // one two folders down; writeTree stores no folder entries, hence the counts of 4.
    void standardTree() {
        add("text.txt", textContent(300000, 1));
        add("noise.bin", testsupport::pseudoRandom(100000, 2));
        add("empty", "");
        add("sub/deeper/small.txt", "small");
    }
    // Every file of src/, folders relative to it.
    long writeTree(TOrvoZip& zip) {
        zip.SetZipName(archive);
        zip.SetRootDir(dir.file("src"));
        zip.SetRelativePaths(true);
        zip.FilesList = {dir.file("src") + "/*.*"};
        return zip.WriteArchive();
    }
};

// An empty password means no encryption, and then strength is not looked at; aesVersion goes to
// AesVendorVersion, 1 by default and 2 in the AE-2 cases.
struct MethodCase {
    const char* label;
    int level;
    const char* password;
    TEncryptStrength strength;
    bool streamed = false;  // every file through the streaming path instead of the workers
    uint16_t aesVersion = 1;
};

class InteropMethods : public Interop, public testing::WithParamInterface<MethodCase> {};

TEST_P(InteropMethods, PeersReadEveryEntry) {
    const auto& c = GetParam();
    standardTree();
    TOrvoZip zip;
    zip.PackLevel = c.level;
    zip.Password = c.password;
    zip.EncryptStrength = c.strength;
    zip.AesVendorVersion = c.aesVersion;
    // A limit of zero sends every file, whatever its size, through the streaming path.
    if (c.streamed) zip.WholeFileLimit = 0;
    ASSERT_EQ(writeTree(zip), 4);
    // AES entries are for 7z only: unzip 6.0 and python3's zipfile do not read them.
    const bool aes = *c.password && c.strength != TEncryptStrength::esPKStandard;
    // The two trailing flags are false exactly in the AES cases, leaving those entries to 7z as
    // the note above says.
    EXPECT_TRUE(peersAccept({archive, tree, c.password, !aes, !aes}));
}

// Levels 0, 1, 6 and 9, traditional and AES encryption of each strength, the streaming path and
// AE-2, each instance named by its label.
INSTANTIATE_TEST_SUITE_P(
    Methods, InteropMethods,
    testing::Values(MethodCase{"Stored", 0, "", TEncryptStrength::esPKStandard},
                    MethodCase{"DeflateFastest", 1, "", TEncryptStrength::esPKStandard},
                    MethodCase{"DeflateDefault", 6, "", TEncryptStrength::esPKStandard},
                    MethodCase{"DeflateBest", 9, "", TEncryptStrength::esPKStandard},
                    MethodCase{"TraditionalEncryption", 6, "s3cret pw", TEncryptStrength::esPKStandard},
                    MethodCase{"TraditionalEncryptionStored", 0, "pw", TEncryptStrength::esPKStandard},
                    MethodCase{"Aes256", 6, "s3cret pw", TEncryptStrength::esAES256},
                    MethodCase{"Aes128", 6, "pw", TEncryptStrength::esAES128},
                    MethodCase{"StreamedStored", 0, "", TEncryptStrength::esPKStandard, true},
                    MethodCase{"StreamedDeflate", 6, "", TEncryptStrength::esPKStandard, true},
                    MethodCase{"StreamedTraditionalEncryption", 9, "pw", TEncryptStrength::esPKStandard, true},
                    MethodCase{"StreamedAes192", 1, "pw", TEncryptStrength::esAES192, true},
                    MethodCase{"Aes256Ae2", 6, "s3cret pw", TEncryptStrength::esAES256, false, 2},
                    MethodCase{"StreamedAes256Ae2", 0, "pw", TEncryptStrength::esAES256, true, 2}),
    [](const auto& info) { return info.param.label; });

TEST_F(Interop, Utf8AndCp437Names) {
    add("\xC3\x84rger \xC3\xA9t\xC3\xA9.txt", "cp437");        // representable: OEM bytes, no flag
    add("\xE6\x97\xA5\xE6\x9C\xAC/\xD0\xB4.txt", "utf8");      // not representable: UTF-8 with flag 11
    TOrvoZip zip;
    ASSERT_EQ(writeTree(zip), 2);
    EXPECT_TRUE(peersAccept({archive, tree}));
    // The byte search looks for the first name in its single-byte code-page form in the raw
    // archive.
    const std::string bytes = readAll(archive);
    EXPECT_NE(bytes.find("\x8Erger \x82t\x82.txt"), std::string::npos);
}

TEST_F(Interop, ArchiveAndEntryComments) {
    standardTree();
    TOrvoZip zip;
    zip.OnStartZipInfo = [](TOrvoZip&, long, uint64_t, TEndCentral& end, bool&) { end.setComment("Archive note"); };
    zip.OnStartZip = [](TOrvoZip&, const std::string&, TZipHeaderInfo& h, bool&) { h.Comment = "entry note"; };
    ASSERT_EQ(writeTree(zip), 4);
    EXPECT_TRUE(peersAccept({archive, tree}));
    // Python prints the archive comment and the set of entry comments; a one-element set means
    // every entry carries the same comment, since an entry without one would add an empty string.
    RunResult r = run({"python3", "-c",
                       "import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                       "print(z.comment.decode(), {i.comment.decode() for i in z.infolist()})",
                       archive});
    EXPECT_EQ(r.out, "Archive note {'entry note'}\n");
}

// zaReplace rewrites each listed entry that exists, changed or not, and adds the new one, so all
// five files count; the peers then compare the new text.txt.
TEST_F(Interop, UpdatedArchive) {
    standardTree();
    TOrvoZip first;
    first.PackLevel = 9;
    ASSERT_EQ(writeTree(first), 4);
    add("text.txt", textContent(250000, 9));
    add("added/new.txt", "new file");
    TOrvoZip again;
    again.ZipAction = TZipAction::zaReplace;
    ASSERT_EQ(writeTree(again), 5);
    EXPECT_TRUE(peersAccept({archive, tree}));
}

// The update lists only late.txt, so the four AES entries from the first write are copied and must
// still decrypt with the same password.
TEST_F(Interop, UpdatedAesArchiveKeepsItsEntries) {
    standardTree();
    TOrvoZip first;
    first.Password = "pw";
    first.EncryptStrength = TEncryptStrength::esAES256;
    ASSERT_EQ(writeTree(first), 4);
    add("late.txt", "added later");
    TOrvoZip again;
    again.Password = "pw";
    again.EncryptStrength = TEncryptStrength::esAES256;
    again.SetZipName(archive);
    again.SetRootDir(dir.file("src"));
    again.SetRelativePaths(true);
    again.FilesList = {dir.file("src/late.txt")};
    ASSERT_EQ(again.WriteArchive(), 1);
    EXPECT_TRUE(peersAccept({archive, tree, "pw", false, false}));
}

// The command-line add stores the tree at level 9; sfx then writes out.run beside the archive,
// starting with the stub: a 10-byte shebang line, 5000 '#' and a newline make 5011 bytes.
TEST_F(Interop, CommandLineAddAndSelfExtractingFile) {
    standardTree();
    RunResult r = run({ORVO_ZIP_EXE, "add", archive, "-l", "9", "-r", "."}, dir.file("src"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(peersAccept({archive, tree}));

    const std::string stub = dir.write("orvo.dat", "#!/bin/sh\n" + std::string(5000, '#') + "\n");
    r = run({ORVO_ZIP_EXE, "sfx", archive, stub});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string exe = dir.file("out.run");
    EXPECT_EQ(readAll(exe).substr(0, 5011), readAll(stub));
    EXPECT_TRUE(peersAccept({exe, tree}));
    // unzip finds the zip part after the stub without adjusting offsets.
    r = run({"unzip", "-t", exe});
    EXPECT_EQ(r.out.find("extra bytes"), std::string::npos) << r.out;

    // -o names the output; its bytes match the default out.run exactly.
    r = run({ORVO_ZIP_EXE, "sfx", archive, stub, "-o", dir.file("other.run")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readAll(dir.file("other.run")), readAll(exe));
}

// -e aes256 on the command line writes vendor version 2 with strength 3, the 256-bit code, and a
// zero CRC; 7z and orvo-zip's own extract both give back the tree.
TEST_F(Interop, CommandLineAes256WritesAe2ThatPeersAndOrvoZipRead) {
    standardTree();
    RunResult r = run({ORVO_ZIP_EXE, "add", archive, "-p", "s3cret", "-e", "aes256", "-r", "."}, dir.file("src"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(peersAccept({archive, tree, "s3cret", false, false}));
    r = run({"7z", "x", "-ps3cret", "-o" + dir.file("by7z"), archive});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    for (const auto& [name, content] : tree) EXPECT_TRUE(readAll(dir.file("by7z/" + name)) == content) << name;

    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory();
    for (long i = 0; i < zip.EntryCount(); ++i) {
        const TZipHeaderInfo& e = zip.Entry(i);
        // Folder entries carry no encrypted data and are not checked.
        if (e.isFolder()) continue;
        ASSERT_TRUE(e.AesInfo) << e.fullName();
        EXPECT_EQ(e.AesInfo->vendorVersion, 2);
        EXPECT_EQ(e.AesInfo->strength, 3);
        EXPECT_EQ(e.Crc32, 0u);  // AE-2: the authentication code alone checks the data
    }

    r = run({ORVO_ZIP_EXE, "extract", archive, "-d", dir.file("back"), "-p", "s3cret"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const auto& [name, content] : tree) EXPECT_TRUE(readAll(dir.file("back/" + name)) == content) << name;

    // A password one character off gives exit code 1, a per-file message, and the two checked
    // files are not created.
    r = run({ORVO_ZIP_EXE, "extract", archive, "-d", dir.file("wrong"), "-p", "s3cret!"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("text.txt: wrong password"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(dir.file("wrong/text.txt")));
    EXPECT_FALSE(exists(dir.file("wrong/noise.bin")));
}

// -p alone gives traditional encryption; -e without -p and an unknown scheme both end with exit
// code 2 and b.zip is never created, and the help text names the default.
TEST_F(Interop, CommandLineEncryptionChoiceAndItsHelp) {
    standardTree();
    // Traditional stays the default; -e needs a password and a known scheme.
    RunResult r = run({ORVO_ZIP_EXE, "add", archive, "-p", "pw", "text.txt"}, dir.file("src"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TOrvoUnZip zip;
    zip.SetZipName(archive);
    zip.LoadDirectory();
    EXPECT_TRUE(zip.Entry(0).isEncrypted());
    EXPECT_FALSE(zip.Entry(0).isAes());
    EXPECT_EQ(run({ORVO_ZIP_EXE, "add", dir.file("b.zip"), "-e", "aes256", "text.txt"}, dir.file("src")).exitCode, 2);
    EXPECT_EQ(run({ORVO_ZIP_EXE, "add", dir.file("b.zip"), "-p", "x", "-e", "rot13", "text.txt"}, dir.file("src")).exitCode,
              2);
    EXPECT_FALSE(exists(dir.file("b.zip")));
    r = run({ORVO_ZIP_EXE, "--help"});
    EXPECT_NE(r.out.find("-e traditional (the default)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("weak"), std::string::npos) << r.out;
}

TEST_F(Interop, CommandLineUpdateOnlyNewerWithPassword) {
    standardTree();
    RunResult r = run({ORVO_ZIP_EXE, "add", archive, "-p", "pw", "-r", "."}, dir.file("src"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The second add with -u finds every file unchanged, so it reports zero and the archive still
    // reads with the password.
    r = run({ORVO_ZIP_EXE, "add", archive, "-p", "pw", "-u", "-r", "."}, dir.file("src"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0 file(s) added or replaced\n");
    EXPECT_TRUE(peersAccept({archive, tree, "pw"}));
}

// 65600 files, 1000 per folder from d0 to d65, exceed the 16-bit count. With no archive comment
// the end record is the last 22 bytes; its total-entries field at offset 10 is 0xFFFF, the 20-byte
// locator sits right before it and the 56-byte Zip64 end record before that, with the true count
// at its offset 32.
TEST_F(Interop, Zip64ByEntryCount) {
    // More than 65,535 entries: the end record holds markers and the Zip64
    // end record and locator carry the count.
    const int count = 65600;
    const std::string src = dir.mkdir("src");
    for (int i = 0; i < count; ++i) {
        const std::string name = "d" + std::to_string(i / 1000) + "/f" + std::to_string(i);
        const std::string content = std::to_string(i);
        tree[name] = content;
        dir.write("src/" + name, content);
    }
    TOrvoZip zip;
    ASSERT_EQ(writeTree(zip), count);
    const std::string bytes = readAll(archive);
    const auto* end = reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() - 22;
    EXPECT_EQ(getU32(end), kEndCentralSig);
    EXPECT_EQ(getU16(end + 10), 0xFFFF);
    EXPECT_EQ(getU32(end - 20), kZip64LocatorSig);
    EXPECT_EQ(getU32(end - 20 - 56), kZip64EndCentralSig);
    EXPECT_EQ(getU64(end - 20 - 56 + 32), uint64_t(count));
    EXPECT_TRUE(peersAccept({archive, tree}));
}

// Too slow for every run (a 4.5 GiB entry is written and read three times):
// ORVO_ZIP_LARGE_TESTS=1 turns it on.
TEST_F(Interop, EntryOfMoreThan4GiB) {
    // GTEST_SKIP marks the test as skipped rather than passed.
    if (!std::getenv("ORVO_ZIP_LARGE_TESTS")) GTEST_SKIP() << "set ORVO_ZIP_LARGE_TESTS=1 to run";
    const std::string big = dir.file("src/big.bin");
    dir.write("src/big.bin", "");
    // 4 GiB plus 512 MiB, 4831838208 bytes, more than a 32-bit size field holds.
    const uint64_t size = (4ull << 30) + (512ull << 20);
    {
        // ftruncate sets the length with zero bytes and pwrite puts "end" in the last three, so
        // the tail differs from the rest.
        const int fd = ::open(big.c_str(), O_WRONLY);
        ASSERT_EQ(::ftruncate(fd, off_t(size)), 0);
        ASSERT_EQ(::pwrite(fd, "end", 3, off_t(size - 3)), 3);
        ::close(fd);
    }
    dir.write("src/after.txt", "after the big one");
    TOrvoZip zip;
    zip.PackLevel = 1;
    zip.SetZipName(archive);
    zip.FilesList = {big, dir.file("src/after.txt")};
    ASSERT_EQ(zip.WriteArchive(), 2);
    // The local header: version 45, both sizes as markers, both in the Zip64 field.
    const std::string head = readAll(archive).substr(0, 30 + 7 + 20);
    const auto* h = reinterpret_cast<const uint8_t*>(head.data());
    EXPECT_EQ(getU16(h + 4), 45);
    EXPECT_EQ(getU32(h + 18), kMarker32);
    EXPECT_EQ(getU32(h + 22), kMarker32);
    EXPECT_EQ(getU16(h + 30 + 7), 0x0001);
    EXPECT_EQ(getU64(h + 30 + 7 + 4), size);
    RunResult r = run({"unzip", "-t", "-q", archive});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = run({"7z", "t", archive});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = run({"python3", "-c",
             "import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
             "print(z.testzip(), [i.file_size for i in z.infolist()])",
             archive});
    // testzip prints None when every entry checks out; 17 is the length of after.txt's content.
    EXPECT_EQ(r.out, "None [" + std::to_string(size) + ", 17]\n") << r.err;
}

}  // namespace
