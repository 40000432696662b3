#include "base/posixio.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace base::posixio;

TEST(PosixIo, AtomicWriteKeepsPermissionsOfTheReplacedFile) {
    testsupport::TempDir dir;
    const std::string path = dir.write("f", "old");
    ::chmod(path.c_str(), 0640);
    writeFileAtomic(path, "new");
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(testsupport::TempDir::read(path), "new");
}

TEST(PosixIo, SpecialFilesAreNotOpenedForReading) {
    testsupport::TempDir dir;
    ::mkfifo(dir.file("fifo").c_str(), 0644);
    std::string out;
    EXPECT_FALSE(readWholeFile(dir.file("fifo"), out));  // must not block
    EXPECT_FALSE(readWholeFile(dir.path(), out));
    EXPECT_THROW(openRegularForRead(dir.file("missing")), base::IoError);
}
