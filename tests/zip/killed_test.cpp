// orvo-zip killed with SIGKILL at a few moments while it writes: a new
// archive, an update and an extraction leave nothing behind and nothing
// incomplete under a final name; an updated archive stays as it was.
#include "peers.h"
#include "tests/support/testdata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace ziptest;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// Everything in a folder, recursively, relative and sorted.
std::vector<std::string> treeOf(const std::string& root) {
    // The listing holds folders as well as files, so an empty vector means the folder itself is
    // empty; sorting makes the comparison independent of the order the directory yields its
    // entries.
    std::vector<std::string> out;
    for (auto& p : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(p.path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// True when the process holds a file open in `folder` (its staged output).
bool writesInto(pid_t pid, const std::string& folder) {
    std::error_code ec;
    // The error_code overloads keep a process that has already exited from throwing: its fd folder
    // then reads as empty, and an unreadable link gives an empty path, so the result is false.
    for (auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        // The trailing slash keeps a sibling such as "out2" from matching "out"; rfind at position
        // 0 is a starts-with test.
        if (target.rfind(folder + "/", 0) == 0) return true;
    }
    return false;
}

// The outcome of one runAndKill call, which the tests branch on.
struct Killed {
    bool killed = false;  // false: the run ended on its own before the moment came
    // Stays -1 when the process was killed or when it ended through a signal.
    int exitCode = -1;
};

// Starts orvo-zip, waits until it has its output open in `outFolder`, waits
// `delay` more, then kills it with SIGKILL.
Killed runAndKill(const std::vector<std::string>& args, const std::string& outFolder, std::chrono::milliseconds delay,
                  const std::string& tmpdir) {
    std::vector<std::string> argv{ORVO_ZIP_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    // execv needs a null-terminated array of pointers, here pointing into the strings of argv.
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // Built before the fork because putenv keeps the pointer rather than copying, so the string
    // must live until execv; TMPDIR sends orvo-zip's temporary files into a folder the tests check
    // afterwards.
    const std::string tmpEnv = "TMPDIR=" + tmpdir;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child's stdout and stderr go to /dev/null; if execv fails the child exits with 127,
        // which the parent sees as an unkilled run with that exit code.
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::putenv(const_cast<char*>(tmpEnv.c_str()));
        ::execv(cargs[0], cargs.data());
        ::_exit(127);
    }
    Killed k;
    int status = 0;
    // If the output never shows up within 20 seconds, the loop gives up and the process is still
    // killed after the delay.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!writesInto(pid, outFolder) && std::chrono::steady_clock::now() < deadline) {
        // A run that ends before it opens its output is reaped here and reported as not killed.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            k.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return k;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(delay);
    // kill can succeed on a process that has already exited but is not yet reaped, so killed also
    // requires the wait status to show death by a signal; otherwise its exit code is recorded.
    k.killed = ::kill(pid, SIGKILL) == 0;
    ::waitpid(pid, &status, 0);
    k.killed = k.killed && WIFSIGNALED(status);
    if (!k.killed) k.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return k;
}

// Delays counted from the moment the output is first open; a later delay reaches further into the
// write, and any of them may come after the run has finished.
const std::chrono::milliseconds kMoments[] = {std::chrono::milliseconds(0), std::chrono::milliseconds(30),
                                              std::chrono::milliseconds(120)};

// dir is declared first because members initialise in declaration order and src, tmpdir and out
// are created through it.
class KilledRun : public testing::Test {
protected:
    TempDir dir;
    std::string src = dir.mkdir("src");
    std::string tmpdir = dir.mkdir("tmpdir");
    std::string out = dir.mkdir("out");
    std::map<std::string, std::string> files;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "big" + std::to_string(i) + ".bin";
            // 12 << 20 bytes, 12 MiB per file, each with its own seed (1, 2, 3), kept in files for
            // byte-exact comparison later.
            files[name] = testsupport::pseudoRandom(12 << 20, uint32_t(i + 1));
            dir.write("src/" + name, files[name]);
        }
    }
};

}  // namespace

TEST_F(KilledRun, NewArchiveLeavesNothing) {
    int kills = 0;
    for (auto moment : kMoments) {
        SCOPED_TRACE(moment.count());
        const Killed k = runAndKill({"add", out + "/new.zip", "-j", src + "/big0.bin", src + "/big1.bin",
                                     src + "/big2.bin"},
                                    out, moment, tmpdir);
        if (k.killed) {
            ++kills;
            // A killed run may leave neither a partial new.zip nor a staged file in out, nor
            // anything in TMPDIR.
            EXPECT_EQ(treeOf(out), std::vector<std::string>{});
            EXPECT_EQ(treeOf(tmpdir), std::vector<std::string>{});
        } else {
            EXPECT_EQ(k.exitCode, 0);
        }
        // Both folders are reset so that an archive finished at one moment cannot affect the check
        // at the next.
        fs::remove_all(out);
        fs::remove_all(tmpdir);
        fs::create_directory(out);
        fs::create_directory(tmpdir);
    }
    // Without at least one real kill the test would pass while checking nothing.
    EXPECT_GT(kills, 0) << "every run ended before it could be killed";
}

TEST_F(KilledRun, UpdatedArchiveStaysAsItWas) {
    // old.zip is first made with big0 only, in an unkilled run; before holds its exact bytes for
    // comparison after each kill.
    RunResult made = run({ORVO_ZIP_EXE, "add", out + "/old.zip", "-j", src + "/big0.bin"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string before = TempDir::read(out + "/old.zip");
    int kills = 0;
    for (auto moment : kMoments) {
        SCOPED_TRACE(moment.count());
        const Killed k = runAndKill({"add", out + "/old.zip", "-j", src + "/big1.bin", src + "/big2.bin"}, out, moment,
                                    tmpdir);
        if (!k.killed) break;  // finished first: later moments would change the archive too
        ++kills;
        // Only old.zip may remain: no staged copy beside it.
        EXPECT_EQ(treeOf(out), std::vector<std::string>{"old.zip"});
        EXPECT_TRUE(TempDir::read(out + "/old.zip") == before) << "the archive changed";
        EXPECT_EQ(treeOf(tmpdir), std::vector<std::string>{});
    }
    EXPECT_GT(kills, 0) << "every run ended before it could be killed";
}

TEST_F(KilledRun, ExtractionLeavesOnlyCompleteFiles) {
    RunResult made = run({ORVO_ZIP_EXE, "add", dir.file("in.zip"), "-j", "-l", "0", src + "/big0.bin",
                          src + "/big1.bin", src + "/big2.bin"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    int kills = 0;
    for (auto moment : kMoments) {
        SCOPED_TRACE(moment.count());
        fs::remove_all(out);
        fs::create_directory(out);
        // big1.bin already exists with other content, and "-o always" lets extraction overwrite
        // it; after a kill it must hold either the old text or the complete new file, never a mix.
        dir.write("out/big1.bin", "old content");
        const Killed k = runAndKill({"extract", dir.file("in.zip"), "-d", out, "-o", "always"}, out, moment, tmpdir);
        if (!k.killed) continue;
        ++kills;
        for (const std::string& name : treeOf(out)) {
            const std::string content = TempDir::read(out + "/" + name);
            const bool old = name == "big1.bin" && content == "old content";
            // files.count is tested before files[name] so that a foreign name fails instead of
            // being inserted into the map as an empty entry.
            EXPECT_TRUE(old || (files.count(name) && content == files[name])) << name << " is incomplete or foreign";
        }
        EXPECT_EQ(treeOf(tmpdir), std::vector<std::string>{});
    }
    EXPECT_GT(kills, 0) << "every run ended before it could be killed";
}
