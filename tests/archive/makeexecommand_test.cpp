// Make EXE in the window: its checks, its count, and a program that runs.
#include "archive/core/archivetexts.h"
#include "tests/archive/archivecommandsfixture.h"
#include "tests/support/process.h"
#include "zip/OrvoUnZip.h"

#include <filesystem>
#include <sys/stat.h>
#include <zlib.h>

using namespace archivetest;
namespace texts = orvo::archive::texts;
namespace fs = std::filesystem;
using testsupport::run;

namespace {

// Skips the test when zip is not installed. Copies the ORVO_STUB file into the program folder as
// orvo.dat, which the command needs: removing it produces kStubMissing.
class MakeExe : public ArchiveCommandsTest {
protected:
    void SetUp() override {
        if (!testsupport::havePeer("zip")) GTEST_SKIP() << "zip is not installed";
        fs::copy_file(ORVO_STUB, tmp.file("program/orvo.dat"));
    }
    // a.zip of src/ made by the peer, with a folder, a comment-free tree and dates of its own.
    std::string makeZip() {
        tmp.write("src/top.txt", "top level");
        // 70000 repeated bytes plus a tail give an entry large enough to really compress.
        tmp.write("src/sub/deep.bin", std::string(70000, 'q') + "end");
        tmp.write("src/sub/empty.txt", "");
        // Backdates top.txt by 100 days, so the date check later cannot pass just because every
        // file was stamped with the current time.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 100);
        fs::last_write_time(tmp.file("src/top.txt"), old);
        // Runs zip inside src so entry names are relative. That gives top.txt, sub/, sub/deep.bin
        // and sub/empty.txt, the four entries the last test expects.
        const testsupport::RunResult r = run({"zip", "-qr", tmp.file("a.zip"), "top.txt", "sub"}, tmp.file("src"));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return tmp.file("a.zip");
    }
};

TEST_F(MakeExe, ConvertsTheZipFilesOfTheSelectionAndCountsThem) {
    const std::string zip = makeZip();
    tmp.write("a.txt", "not an archive");
    select({"a.zip", "a.txt"});
    // Of a.zip and a.txt, only the zip counts, so the message says 1. The result is a.run with the
    // owner-execute bit, and no a.exe is made.
    commands->makeExe(selection);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, "\r\n1 zip files converted to self-extracting archive.");
    struct stat st{};
    ASSERT_EQ(::stat(tmp.file("a.run").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    EXPECT_FALSE(fs::exists(tmp.file("a.exe")));

    // One item: the message for one.
    select({"a.zip"});
    commands->makeExe(selection);
    // With a single item, a message of its own replaces the counted one.
    EXPECT_EQ(prompts.asked().back().text, texts::kConvertedOne);
}

TEST_F(MakeExe, RefusesWhatItCannotConvert) {
    makeZip();
    tmp.write("a.txt", "text");
    tmp.mkdir("folder.zip");
    select({"folder.zip"});
    // folder.zip is a directory, so no message appears at all.
    commands->makeExe(selection);
    EXPECT_TRUE(prompts.asked().empty());  // a folder first: nothing

    // With a non-zip first in the selection, the only message is kDropZipFile.
    select({"a.txt", "a.zip"});
    commands->makeExe(selection);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, texts::kDropZipFile);

    // Without orvo.dat the command reports kStubMissing and writes no a.run.
    fs::remove(tmp.file("program/orvo.dat"));
    select({"a.zip"});
    commands->makeExe(selection);
    EXPECT_EQ(prompts.asked().back().text, texts::kStubMissing);
    EXPECT_FALSE(fs::exists(tmp.file("a.run")));
}

TEST_F(MakeExe, TheProgramRecreatesTheArchiveFilesExactly) {
    const std::string zip = makeZip();
    select({"a.zip"});
    commands->makeExe(selection);
    const std::string program = tmp.file("a.run");
    ASSERT_TRUE(fs::exists(program));

    // Run from a temporary folder of its own: the files go into "a" beside it.
    const std::string away = tmp.mkdir("away");
    fs::copy_file(program, away + "/a.run");
    // The program runs with "elsewhere" as its working folder. The files must still appear in
    // away/a beside the program, not in the working folder.
    const testsupport::RunResult r = run({away + "/a.run"}, tmp.mkdir("elsewhere"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    orvo::zip::TOrvoUnZip archive;
    archive.SetZipName(zip);
    archive.LoadDirectory(true);
    ASSERT_EQ(archive.EntryCount(), 4);  // sub/ too
    for (long i = 0; i < archive.EntryCount(); ++i) {
        const std::string name = archive.EntryPath(i);
        SCOPED_TRACE(name);
        const std::string made = away + "/a/" + name;
        // Directory entries end in '/' and are only checked to exist as folders.
        if (name.back() == '/') {
            EXPECT_TRUE(fs::is_directory(made));
            continue;
        }
        const std::string content = testsupport::TempDir::read(made);
        EXPECT_EQ(content, testsupport::TempDir::read(tmp.file("src/" + name)));
        EXPECT_EQ(content.size(), archive.EntrySize(i));
        // zlib's crc32 over the unpacked bytes, starting from 0, must equal the CRC stored in the
        // entry.
        EXPECT_EQ(::crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())),
                  archive.EntryCrc(i));
        struct stat st{};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        // Each file's modification time must be within one second of the entry's stored date.
        EXPECT_LE(std::abs(double(st.st_mtime - archive.EntryDateTime(i))), 1.0);
    }
    // The stub prefix must still leave a.run readable as a zip. unzip and 7z each test it when
    // installed.
    if (testsupport::havePeer("unzip")) {
        const testsupport::RunResult t = run({"unzip", "-tq", program});
        EXPECT_EQ(t.exitCode, 0) << t.out << t.err;
    }
    if (testsupport::havePeer("7z")) {
        const testsupport::RunResult t = run({"7z", "t", program});
        EXPECT_EQ(t.exitCode, 0) << t.out << t.err;
    }
}

}  // namespace
