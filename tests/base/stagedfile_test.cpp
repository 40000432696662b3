// A staged file appears under its target's name only when committed, in
// both forms (unnamed where the file system has them, hidden name elsewhere),
// and nothing of it remains when it is discarded or its process is killed.
#include "base/stagedfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using base::posixio::StagedFile;

namespace {

// Collects the bare entry names of the folder and sorts them, so the comparisons below do not
// depend on the order the directory yields them in; entries whose names begin with a dot are
// listed too, which is how a staged file under a hidden name shows up.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void put(const StagedFile& f, const std::string& text) {
    // Writes straight to the staged file's descriptor. An ASSERT in a void helper only leaves the
    // helper, so a short write fails the test without stopping it.
    ASSERT_EQ(::write(f.fd(), text.data(), text.size()), ssize_t(text.size()));
}

mode_t currentUmask() {
    // Read from /proc rather than by setting it (which would race other threads).
    std::string status = testsupport::TempDir::read("/proc/self/status");
    size_t at = status.find("Umask:");
    // The status line reads "Umask:" and then an octal number, which stoul with base 8 parses
    // after skipping the leading whitespace. For example "Umask:\t0022" gives 022. If the line is
    // absent, 022 is assumed.
    return at == std::string::npos ? 022 : mode_t(std::stoul(status.substr(at + 6), nullptr, 8));
}

class Staged : public testing::TestWithParam<bool> {
protected:
    testsupport::TempDir dir;
    std::string target = dir.file("final.bin");
    StagedFile make(mode_t mode = 0666) { return StagedFile::create(target, mode, GetParam()); }
};

}  // namespace

TEST_P(Staged, NothingUnderTheTargetNameUntilCommitted) {
    StagedFile f = make(0640);
    EXPECT_EQ(f.form(), GetParam() ? StagedFile::Form::Unnamed : StagedFile::Form::Named);
    put(f, "complete");
    const auto before = namesIn(dir.path());
    if (GetParam()) {
        EXPECT_TRUE(before.empty());
    } else {
        ASSERT_EQ(before.size(), 1u);
        // In the Named form the single entry must start with ".orvo-". rfind with a start position
        // of 0 acts as a starts-with check.
        EXPECT_EQ(before[0].rfind(".orvo-", 0), 0u) << before[0];
    }
    f.commit(false);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"final.bin"});
    EXPECT_EQ(testsupport::TempDir::read(target), "complete");
    struct stat st{};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The file gets the requested bits less the process umask: 0640 & ~022 stays 0640, while a
    // umask of 077 would leave 0600.
    EXPECT_EQ(st.st_mode & 0777, 0640u & ~currentUmask());
}

TEST_P(Staged, ExistingTargetIsKeptUnlessReplacing) {
    dir.write("final.bin", "old");
    StagedFile f = make();
    put(f, "new");
    // Without replacing, an existing target makes commit throw. Only final.bin is left afterwards,
    // so the failed commit also removed its hidden staging name.
    EXPECT_THROW(f.commit(false), base::IoError);
    EXPECT_EQ(testsupport::TempDir::read(target), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"final.bin"});

    StagedFile g = make();
    put(g, "new");
    g.commit(true);
    EXPECT_EQ(testsupport::TempDir::read(target), "new");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"final.bin"});
}

TEST_P(Staged, LinkAtTheTargetIsReplacedNotFollowed) {
    const std::string outside = dir.write("elsewhere/keep.txt", "untouched");
    // The target is a symbolic link to a file outside it; the commit must swap in a real file and
    // leave the link's destination as it was.
    std::filesystem::create_symlink(outside, target);
    StagedFile f = make();
    put(f, "new");
    f.commit(true);
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(testsupport::TempDir::read(target), "new");
    EXPECT_EQ(testsupport::TempDir::read(outside), "untouched");
}

TEST_P(Staged, DiscardedOrDestroyedLeavesNothing) {
    {
        StagedFile f = make();
        put(f, "half");
    }
    StagedFile g = make();
    put(g, "half");
    g.discard();
    EXPECT_TRUE(namesIn(dir.path()).empty());
    // Once discarded, a staged file can no longer be committed, even with replacing allowed.
    EXPECT_THROW(g.commit(true), base::IoError);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST_P(Staged, MissingFolderIsAnError) {
    EXPECT_THROW(StagedFile::create(dir.file("no/such/final.bin"), 0666, GetParam()), base::IoError);
}

INSTANTIATE_TEST_SUITE_P(Forms, Staged, testing::Bool(),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST(StagedKilled, UnnamedFileOfAKilledProcessLeavesNothing) {
    testsupport::TempDir dir;
    const std::string target = dir.file("final.bin");
    // The kill happens in a forked child, so the test process survives to inspect the folder.
    const pid_t child = ::fork();
    if (child == 0) {
        StagedFile f = StagedFile::create(target, 0666);
        const std::string data(1 << 20, 'x');
        // Exit code 3 marks a failed write. The child would then not die by the signal, and the
        // WIFSIGNALED assert below would fail.
        if (::write(f.fd(), data.data(), data.size()) < 0) ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(namesIn(dir.path()).empty());
}
