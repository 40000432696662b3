/*
 * Tests the posixio file helpers. writeFileAtomic replaces a file and keeps its permission bits,
 * the read functions refuse anything that is not a regular file, and defaultFileMode reports the
 * mode that the current umask allows.
 */
#include "base/posixio.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace base::posixio;

TEST(PosixIo, AtomicWriteKeepsPermissionsOfTheReplacedFile) {
    testsupport::TempDir dir;
    const std::string path = dir.write("f", "old");
    ::chmod(path.c_str(), 0640);
    writeFileAtomic(path, "new");
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The replaced file had mode 0640, so the new file must carry 0640 as well, not a fresh
    // default.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(testsupport::TempDir::read(path), "new");
}

TEST(PosixIo, SpecialFilesAreNotOpenedForReading) {
    testsupport::TempDir dir;
    ::mkfifo(dir.file("fifo").c_str(), 0644);
    std::string out;
    EXPECT_FALSE(readWholeFile(dir.file("fifo"), out));  // must not block
    // A folder is refused just like the fifo.
    EXPECT_FALSE(readWholeFile(dir.path(), out));
    EXPECT_THROW(openRegularForRead(dir.file("missing")), base::IoError);
}

// Learning the default mode never changes the umask (another thread creating
// a file meanwhile would get the wrong mode).
TEST(PosixIo, DefaultFileModeFollowsTheUmaskWithoutTouchingIt) {
    // Runs in a child process so that changing the umask cannot affect the other tests.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::umask(027);
        const mode_t mode = defaultFileMode();
        const mode_t after = ::umask(0);
        // 0666 under umask 027 gives 0640, and the umask read back must still be 027.
        _exit(mode == 0640 && after == 027 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
