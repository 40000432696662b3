/*
 * Tests startDetached, which starts a program with the given arguments in the given working folder
 * without leaving it as a child of the test, and findProgram, which looks up a name along a
 * colon-separated search path. A helper program from testsupport writes what it received to the
 * file named by ORVO_RECORD_TO, and the test reads that record back.
 */
#include "base/process.h"
#include "tests/support/launchrecord.h"
#include "tests/support/tempdir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace base::process;
using testsupport::LaunchRecord;

namespace {

// Sets ORVO_RECORD_TO for the programs started while it lives.
struct RecordTo {
    explicit RecordTo(const std::string& file) { ::setenv("ORVO_RECORD_TO", file.c_str(), 1); }
    ~RecordTo() { ::unsetenv("ORVO_RECORD_TO"); }
};

}  // namespace

TEST(Process, ProgramStartsDetachedWithItsArgumentsInItsFolder) {
    testsupport::TempDir dir;
    // The folder name holds spaces, quotes, $ and %, so any pass through a shell would change it.
    const std::string folder = dir.mkdir("wörk $HOME \"q\" 100%");
    const RecordTo to(dir.file("record"));
    // A descriptor of ours that would leak into the program without care.
    const int leaky = ::open(dir.path().c_str(), O_RDONLY);
    ASSERT_GE(leaky, 0);

    // A shell would expand or split each of these arguments, and the empty one has to arrive as
    // its own entry.
    const std::vector<std::string> argv = {testsupport::argvRecorder(), "a b", "$(id)", "'q'", "*", "", "ü;|&"};
    startDetached(argv, folder);
    ::close(leaky);

    LaunchRecord r;
    ASSERT_TRUE(testsupport::waitForRecord(dir.file("record"), r));
    EXPECT_EQ(r.argv, argv);
    EXPECT_EQ(r.cwd, folder);
    EXPECT_TRUE(r.stdinAtEnd);
    EXPECT_EQ(r.inheritedFds, "");
    // Not our child: nothing is left for us to reap.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Process, FailuresToStartAreReported) {
    testsupport::TempDir dir;
    const std::string notExecutable = dir.write("plain.txt", "#!/bin/sh\n");
    try {
        startDetached({"orvo-no-such-program-xyz"});
        FAIL() << "no error";
    } catch (const StartError& e) {
        EXPECT_EQ(e.program(), "orvo-no-such-program-xyz");
    }
    EXPECT_THROW(startDetached({notExecutable}), StartError);
    // An empty argument list is also a start error.
    EXPECT_THROW(startDetached({}), StartError);
    try {
        startDetached({testsupport::argvRecorder()}, dir.file("missing folder"));
        FAIL() << "no error";
    } catch (const StartError& e) {
        // A working folder that does not exist makes the start fail, with a reason that names the
        // failed change of folder.
        EXPECT_NE(e.reason().find("cannot enter"), std::string::npos) << e.what();
    }
}

TEST(Process, ProgramsAreFoundAlongTheSearchPath) {
    testsupport::TempDir dir;
    const std::string tool = dir.write("bin2/tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    // The earlier bin1/tool is skipped because it is not executable, and a folder with the
    // program's name never matches.
    dir.write("bin1/tool", "not executable");
    dir.mkdir("bin1/sub");
    const std::string path = dir.file("bin1") + ":" + dir.file("bin2");
    EXPECT_EQ(findProgram("tool", path), tool);
    EXPECT_EQ(findProgram("sub", path), std::nullopt);
    EXPECT_EQ(findProgram(tool, ""), tool);  // a path is taken as it is
    // A direct path to a file that is not executable is refused as well.
    EXPECT_EQ(findProgram(dir.file("bin1/tool"), path), std::nullopt);
    EXPECT_EQ(findProgram("", path), std::nullopt);
}
