/*
 * Tests the secure-wipe tool. wipeFile checks the target first and throws WipeRefused for links,
 * special files, hard-linked or read-only files. Otherwise it overwrites the file in place with
 * one 4096-byte block, repeated from file offset 0, reports progress to the job and then deletes
 * the name. An open descriptor taken beforehand lets the tests read what was written after the
 * name is gone. SyncJob records each reported position, and its cancelWhen hook makes the job
 * report cancellation.
 */
#include "tools/core/securewipe.h"

#include "tests/support/syncjob.h"
#include "tests/support/tempdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::SyncJob;
using testsupport::TempDir;

bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

// pread may return fewer bytes or -1; the string is cut to what was read, so size checks catch
// short reads.
std::string readFd(int fd, off_t offset, size_t len) {
    std::string out(len, '\0');
    const ssize_t got = ::pread(fd, out.data(), len, offset);
    out.resize(got < 0 ? 0 : size_t(got));
    return out;
}

tools::WipeBlock countingBlock() {
    // 0/1 bytes in a known order, so every byte's origin can be checked.
    tools::WipeBlock b{};
    // An uneven pattern, so a block written at the wrong offset shows up as a mismatch.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>((i * 7 / 3) % 2);
    return b;
}

TEST(SecureWipe, OverwritesWholeFileWithTheRepeatedBlockThenDeletesIt) {
    TempDir dir;
    const std::string path = dir.write("secret.bin", std::string(10000, 'S'));
    // An fd kept open reads the overwritten data after the name is gone.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const tools::WipeBlock block = countingBlock();
    SyncJob job;
    tools::wipeFile(path, job, block);

    EXPECT_FALSE(exists(path));
    struct stat st{};
    ASSERT_EQ(::fstat(fd, &st), 0);
    // The overwrite keeps the file's length; it neither grows nor truncates it.
    EXPECT_EQ(st.st_size, 10000);
    const std::string data = readFd(fd, 0, 10000);
    ASSERT_EQ(data.size(), 10000u);
    // Byte i must equal block[i % 4096]: 10000 bytes are two whole blocks plus 1808 bytes of a
    // third.
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ((unsigned char)data[i], block[i % 4096]) << "offset " << i;
    EXPECT_EQ(data[0], data[4096]);
    EXPECT_EQ(data[0], data[8192]);
    ASSERT_FALSE(job.positions.empty());
    // The last progress report equals the file size, so progress ends at 100%.
    EXPECT_EQ(job.positions.back(), 10000u);
    ::close(fd);
}

TEST(SecureWipe, FillerBlockHoldsOnlyZerosAndOnes) {
    // The block used in real wipes is random; the test checks only its values.
    const tools::WipeBlock block = tools::makeWipeBlock();
    int ones = 0;
    for (unsigned char b : block) {
        ASSERT_LE(b, 1);
        ones += b;
    }
    // 4096 fair draws: all equal has a chance of 2^-4095.
    EXPECT_GT(ones, 0);
    EXPECT_LT(ones, 4096);
}

// With nothing to overwrite, the file must still be removed.
TEST(SecureWipe, EmptyFileIsDeletedWithNothingWritten) {
    TempDir dir;
    const std::string path = dir.write("empty", "");
    SyncJob job;
    tools::wipeFile(path, job, countingBlock());
    EXPECT_FALSE(exists(path));
}

TEST(SecureWipe, SparseFileKeepsItsHolesAndDataBeyondFourGiBIsOverwritten) {
    TempDir dir;
    const std::string path = dir.file("image.raw");
    // An offset past 4 GiB catches positions held in 32-bit integers.
    const off_t dataAt = off_t(4) * 1024 * 1024 * 1024 + 8192;  // past 4 GiB
    {
        const int w = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(w, 0);
        const std::string payload(4096, 'D');
        ASSERT_EQ(::pwrite(w, payload.data(), payload.size(), dataAt), 4096);
        // The file is dataAt plus 12288 bytes long, with 4096 bytes of data and holes everywhere
        // else.
        ASSERT_EQ(::ftruncate(w, dataAt + 3 * 4096), 0);
        ::close(w);
    }
    struct stat before{};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // If more than 1 MiB is allocated, the file system filled the holes itself, so the hole check
    // would mean nothing.
    if (before.st_blocks * 512 > 1024 * 1024) GTEST_SKIP() << "this file system wrote no sparse file";

    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    SyncJob job;
    const tools::WipeBlock block = countingBlock();
    tools::wipeFile(path, job, block);
    EXPECT_FALSE(exists(path));
    struct stat after{};
    ASSERT_EQ(::fstat(fd, &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // 64 blocks of 512 bytes, 32 KiB, is the slack allowed; writing over the holes would allocate
    // gigabytes.
    EXPECT_LE(after.st_blocks, before.st_blocks + 64) << "holes were filled";
    const std::string data = readFd(fd, dataAt, 4096);
    ASSERT_EQ(data.size(), 4096u);
    // The block index comes from the absolute file offset; dataAt is a multiple of 4096, so this
    // is block[i].
    for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ((unsigned char)data[i], block[(dataAt + i) % 4096]);
    // The hole at the start still reads as zeros, so nothing was written there.
    EXPECT_EQ(readFd(fd, 0, 16), std::string(16, '\0'));
    ::close(fd);
}

TEST(SecureWipe, CancelStopsBeforeTheDeletion) {
    TempDir dir;
    const std::string path = dir.write("big", std::string(3 * 1024 * 1024, 'x'));
    SyncJob job;
    // Cancel becomes true once the first progress position has been reported.
    job.cancelWhen = [&job] { return !job.positions.empty(); };
    EXPECT_THROW(tools::wipeFile(path, job, countingBlock()), base::JobCancelled);
    // A cancelled wipe must not delete the file.
    EXPECT_TRUE(exists(path));
}

// Every refusal leaves the target (and what a link points to) exactly as it was.
TEST(SecureWipe, RefusesLinksSpecialFilesHardLinkedAndReadOnlyFiles) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> make;  // returns the path to wipe
        const char* why;
    };
    const std::vector<Case> cases = {
        {"symlink",
         [](const TempDir& d) {
             d.write("target", "keep me");
             EXPECT_EQ(::symlink(d.file("target").c_str(), d.file("link").c_str()), 0);
             return d.file("link");
         },
         "symbolic link"},
        {"hard link",
         [](const TempDir& d) {
             d.write("target", "keep me");
             EXPECT_EQ(::link(d.file("target").c_str(), d.file("second").c_str()), 0);
             return d.file("second");
         },
         "1 other hard link(s)"},
        {"fifo",
         [](const TempDir& d) {
             EXPECT_EQ(::mkfifo(d.file("pipe").c_str(), 0644), 0);
             return d.file("pipe");
         },
         "not a regular file"},
        {"folder", [](const TempDir& d) { return d.mkdir("sub"); }, "not a regular file"},
        {"read-only",
         [](const TempDir& d) {
             const std::string p = d.write("target", "keep me");
             EXPECT_EQ(::chmod(p.c_str(), 0444), 0);  // root could still open it for writing
             return p;
         },
         "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.make(dir);
        // checkWipeable alone throws the same refusal, without a job.
        EXPECT_THROW(tools::checkWipeable(path), tools::WipeRefused);
        SyncJob job;
        try {
            tools::wipeFile(path, job, countingBlock());
            ADD_FAILURE() << "wiped";
        } catch (const tools::WipeRefused& e) {
            const std::string text = e.what();
            // rfind with position 0 returning 0 means the message starts with this header and
            // path.
            EXPECT_EQ(text.rfind("Cannot wipe the file:\r\n" + path + "\r\n\r\n", 0), 0u) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
        }
        EXPECT_TRUE(exists(path));
        // No progress position means the refusal came before any write.
        EXPECT_TRUE(job.positions.empty()) << "something was written";
        // Only the link, hard-link and read-only cases create "target", and its content must be
        // unchanged.
        if (exists(dir.file("target"))) {
            EXPECT_EQ(TempDir::read(dir.file("target")), "keep me");
        }
    }
}

TEST(SecureWipe, MissingFileIsAnIoError) {
    TempDir dir;
    SyncJob job;
    // A missing file is an I/O failure, not a refusal.
    EXPECT_THROW(tools::wipeFile(dir.file("gone"), job, countingBlock()), base::IoError);
}

TEST(SecureWipe, QuestionNamesTheFileAndWhatOverwritingCannotReach) {
    const std::string q = tools::wipeQuestion("/tmp/a b");
    EXPECT_EQ(q.rfind("Are you sure you want to wipe the file:\r\n/tmp/a b\r\n\r\nWiping will destroy the file and it "
                      "cannot be recovered.\r\n\r\n",
                      0),
              0u);
    // The question must warn about storage that overwriting may not reach.
    EXPECT_NE(q.find("copy-on-write"), std::string::npos);
    EXPECT_NE(q.find("flash"), std::string::npos);
}

}  // namespace
