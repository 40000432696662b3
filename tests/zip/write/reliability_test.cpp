// A failed or cancelled write leaves the old archive byte for byte and no
// temporary file behind.
#include "writetestkit.h"
#include "../zipbuilder.h"
#include "zip/OrvoUnZip.h"
#include "zip/write/OrvoZip.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvo::zip;
using namespace ziptest;

namespace {

// Fails once more than `limit` bytes were written, or (limit 0) when the
// finished file is synced.
class FailingOutput : public FileOutput {
public:
    FailingOutput(base::posixio::UniqueFd fd, std::string path, uint64_t limit)
        : FileOutput(std::move(fd), std::move(path)), limit_(limit) {}
    // Throws before writing, so the file never exceeds limit_ bytes. With a limit of 5000, a
    // 200-byte write at position 4900 would reach 5100, so it throws ENotEnoughRoom.
    void write(const void* data, size_t n) override {
        if (limit_ && position() + n > limit_) throw ENotEnoughRoom();
        FileOutput::write(data, n);
    }
    using ArchiveOutput::write;
    // A zero limit lets every write through and fails only when the finished file is synced.
    void finish() override {
        if (!limit_) throw ENotEnoughRoom();
        FileOutput::finish();
    }

private:
    uint64_t limit_;
};

// Each test starts from an archive holding two of six 200000-byte source files, with its bytes
// saved in before. The write under test would replace those two and add the other four.
class Reliability : public testing::Test {
protected:
    testsupport::TempDir dir;
    std::string archive = dir.file("out.zip");
    std::string temp = dir.mkdir("temp");
    TOrvoZip zip;
    std::vector<std::string> files;
    std::string before;

    void SetUp() override {
        for (int i = 0; i < 6; ++i) files.push_back(dir.write("src/f" + std::to_string(i), textContent(200000, i)));
        zip.TempPath = temp;
        zip.SetZipName(archive);
        zip.FilesList = {files[0], files[1]};
        // ASSERT in SetUp stops the test if the first archive is not written with two entries.
        ASSERT_EQ(zip.WriteArchive(), 2);
        before = readAll(archive);
        // The next write replaces both and adds the rest.
        zip.ZipAction = TZipAction::zaReplace;
        zip.FilesList = files;
    }
    // The archive must equal its old bytes, the temporary folder must be empty, and the test
    // folder must hold nothing but its three starting names.
    void expectUntouched() {
        EXPECT_TRUE(readAll(archive) == before) << "the archive changed";
        EXPECT_EQ(listFolder(temp), std::vector<std::string>{});
        EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"out.zip", "src", "temp"}));
    }
};

struct FailureCase {
    const char* label;
    bool streamed;         // files read by the writing thread instead of the workers
    int cancelAtEvent;     // cancel from this progress event (0: no cancel)
    uint64_t failAfter;    // the output fails past this many bytes (0: when synced)
    bool failOutput;
};

class ReliabilityFailures : public Reliability, public testing::WithParamInterface<FailureCase> {};

TEST_P(ReliabilityFailures, OldArchiveStaysAndNothingIsLeftBehind) {
    const auto& c = GetParam();
    // A zero WholeFileLimit sets up the streamed cases.
    if (c.streamed) zip.WholeFileLimit = 0;
    int events = 0;
    // Counts progress events and cancels at the numbered one. With cancelAtEvent 0 the count never
    // matches, since it starts at 1.
    zip.OnTotalPercentDone = [&](TOrvoUnZip& z, int) {
        if (++events == c.cancelAtEvent) z.AbortOperation();
    };
    // The writer makes its output through this factory, so the archive is written through
    // FailingOutput.
    if (c.failOutput)
        zip.MakeOutput = [&](base::posixio::UniqueFd fd, const std::string& path) {
            return std::make_unique<FailingOutput>(std::move(fd), path, c.failAfter);
        };
    // Each exception passes only in the case that arranges it, and a write that returns normally
    // fails the test.
    try {
        zip.WriteArchive();
        FAIL() << "no exception";
    } catch (const EUserCanceled& e) {
        EXPECT_TRUE(c.cancelAtEvent);
        EXPECT_STREQ(e.what(), "User Aborted Operation");
    } catch (const ENotEnoughRoom& e) {
        EXPECT_TRUE(c.failOutput);
        EXPECT_STREQ(e.what(), "Not enough room to write archive");
    }
    expectUntouched();
    // FilesList is emptied even when the write fails.
    EXPECT_TRUE(zip.FilesList.empty());
}

// A limit of 5000 bytes fails early, well inside the first 200000-byte file. A limit of 0 lets all
// data through and fails at the final sync.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReliabilityFailures,
    testing::Values(FailureCase{"CancelFromAProgressEvent", false, 5, 0, false},
                    FailureCase{"CancelWhileStreaming", true, 5, 0, false},
                    FailureCase{"WriteErrorEarly", false, 0, 5000, true},
                    FailureCase{"WriteErrorWhileStreaming", true, 0, 5000, true},
                    FailureCase{"SyncFailsAtTheEnd", false, 0, 0, true}),
    [](const auto& info) { return info.param.label; });

// arrange sets up how the write ends for one case, and expected checks the exception's type.
struct EndingCase {
    const char* label;
    void (*arrange)(TOrvoZip& zip, const std::string& archive);
    bool (*expected)(const std::exception& e);
};

class CompletionOnEveryEnd : public Reliability, public testing::WithParamInterface<EndingCase> {};

TEST_P(CompletionOnEveryEnd, PasswordIsForgottenAndTheNextArchiveIsPlain) {
    // The program's completion handler clears the password of the operation.
    std::vector<long> completions;
    zip.OnZipComplete = [&](TOrvoZip& z, long count) {
        completions.push_back(count);
        z.Password.clear();
    };
    zip.Password = "secret";
    GetParam().arrange(zip, archive);
    try {
        zip.WriteArchive();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_TRUE(GetParam().expected(e)) << e.what();
    }
    // The completion handler runs exactly once, even though the write ended with an exception.
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(zip.Password, "");

    // The handlers left by the Cancelled and DiskFull cases are removed so that the next write can
    // succeed.
    zip.MakeOutput = nullptr;
    zip.OnTotalPercentDone = nullptr;
    zip.SetZipName(dir.file("next.zip"));
    zip.FilesList = {files[0]};
    ASSERT_EQ(zip.WriteArchive(), 1);
    TOrvoUnZip r;
    r.SetZipName(dir.file("next.zip"));
    r.LoadDirectory();
    // The handler cleared the password, so the new entry is not encrypted.
    EXPECT_FALSE(r.Entry(0).isEncrypted());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CompletionOnEveryEnd,
    testing::Values(
        EndingCase{"Cancelled",
                   [](TOrvoZip& zip, const std::string&) {
                       // Cancels at the very first progress event.
                       zip.OnTotalPercentDone = [](TOrvoUnZip& z, int) { z.AbortOperation(); };
                   },
                   [](const std::exception& e) { return dynamic_cast<const EUserCanceled*>(&e) != nullptr; }},
        EndingCase{"DiskFull",
                   [](TOrvoZip& zip, const std::string&) {
                       zip.MakeOutput = [](base::posixio::UniqueFd fd, const std::string& path) {
                           return std::make_unique<FailingOutput>(std::move(fd), path, 5000);
                       };
                   },
                   [](const std::exception& e) { return dynamic_cast<const ENotEnoughRoom*>(&e) != nullptr; }},
        EndingCase{"InvalidArchive",
                   [](TOrvoZip& zip, const std::string& archive) { writeFile(archive, "not a zip at all"); },
                   [](const std::exception& e) { return dynamic_cast<const EIncompleteZip*>(&e) != nullptr; }}),
    [](const auto& info) { return info.param.label; });

TEST_F(Reliability, ReadOnlyArchiveIsRefusedEvenWhereTheFolderIsWritable) {
    // The mode bits decide, whoever runs it (root included).
    ::chmod(archive.c_str(), 0444);
    try {
        zip.WriteArchive();
        FAIL() << "no exception";
    } catch (const EZipFileError& e) {
        EXPECT_EQ(std::string(e.what()), archive + ": the archive is read-only");
    }
    ::chmod(archive.c_str(), 0644);
    expectUntouched();
}

TEST_F(Reliability, ArchiveOfAnotherUserIsRefusedToAnOrdinaryUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // An ordinary user who may write the folder but not the archive (0644, root's).
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(temp.c_str(), 0777);
    // The folder and temp are open to everyone, so only the archive's 0644 mode, owned by root,
    // stands in the way of the child.
    const pid_t child = ::fork();
    if (child == 0) {
        // code stays 3 when dropping root fails. _exit ends the child without running the parent's
        // exit handlers, and its code tells the parent what happened.
        int code = 3;
        // setgroups and setgid come before setuid, because after setuid the process could no
        // longer change them.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0) {
            try {
                TOrvoZip other;
                other.SetZipName(archive);
                other.FilesList = {files[2]};
                other.WriteArchive();
                code = 1;  // written: the fault
            } catch (const EZipFileError& e) {
                code = std::string(e.what()) == archive + ": Permission denied" ? 0 : 2;
            } catch (...) {
                code = 2;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway, 2: another error, 3: could not drop root";
    expectUntouched();
}

// There is no old file to keep here, so after the failure at 1000 bytes new.zip must not exist at
// all.
TEST_F(Reliability, WriteErrorWhileCreatingLeavesNoPartialArchive) {
    zip.MakeOutput = [](base::posixio::UniqueFd fd, const std::string& path) {
        return std::make_unique<FailingOutput>(std::move(fd), path, 1000);
    };
    zip.SetZipName(dir.file("new.zip"));
    zip.FilesList = files;
    EXPECT_THROW(zip.WriteArchive(), ENotEnoughRoom);
    EXPECT_FALSE(exists(dir.file("new.zip")));
}

TEST_F(Reliability, SourceFileDisappearsMidway) {
    // f0 was to replace its entry, f5 was to be added: both vanish after the
    // list was made. The old entry of f0 stays; f5 is reported missing.
    std::vector<std::string> missing;
    zip.OnNoSuchFile = [&](TOrvoZip&, const std::string& n) { missing.push_back(n); };
    // Both files are removed once the list is made. Of six, f0 and f5 vanish, so four are written
    // (f1 to f4) and the archive holds five entries, with f0's old one still first.
    zip.OnStartZipInfo = [&](TOrvoZip&, long, uint64_t, TEndCentral&, bool&) {
        ::unlink(files[0].c_str());
        ::unlink(files[5].c_str());
    };
    EXPECT_EQ(zip.WriteArchive(), 4);
    EXPECT_EQ(missing, (std::vector<std::string>{files[0], files[5]}));
    TOrvoUnZip r;
    r.SetZipName(archive);
    r.DoAll = true;
    EXPECT_EQ(r.TestArchive(), 5);
    EXPECT_EQ(r.EntryPath(0), "f0");
    EXPECT_EQ(listFolder(temp), std::vector<std::string>{});
}

TEST_F(Reliability, StopFromTheStartEventWritesNothing) {
    // Setting stop in the start event ends the write before anything is written: zero entries, and
    // the archive is untouched.
    zip.OnStartZipInfo = [](TOrvoZip&, long, uint64_t, TEndCentral&, bool& stop) { stop = true; };
    EXPECT_EQ(zip.WriteArchive(), 0);
    expectUntouched();
}

TEST_F(Reliability, TemporaryFileOnAnotherFileSystemIsCopiedIntoPlace) {
    struct stat shm{}, here{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(dir.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system for the temporary file";
    char other[] = "/dev/shm/orvo-ziptemp-XXXXXX";
    ASSERT_TRUE(::mkdtemp(other));
    // With the temporary folder on another file system, the finished archive is copied into place.
    // The old archive's 0640 mode must carry over, and all six files are written.
    zip.TempPath = other;
    ::chmod(archive.c_str(), 0640);
    const long written = zip.WriteArchive();
    const auto leftInOther = listFolder(other);
    ::rmdir(other);
    EXPECT_EQ(written, 6);
    EXPECT_EQ(leftInOther, std::vector<std::string>{});
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"out.zip", "src", "temp"}));
    struct stat st{};
    ASSERT_EQ(::stat(archive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    TOrvoUnZip r;
    r.SetZipName(archive);
    r.DoAll = true;
    EXPECT_EQ(r.TestArchive(), 6);
}

}  // namespace
