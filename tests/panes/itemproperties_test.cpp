// Properties of one item, and the folder walk behind its size: links are not
// entered and another file system mounted inside is not counted.
#include "panes/core/itemproperties.h"

#include "base/errors.h"
#include "base/pumpingjob.h"
#include "tests/panes/tmpfsmount.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;

TEST(ItemProperties, ReadsTheItemItselfNotWhereALinkLeads) {
    TempDir t;
    ::chmod(t.write("f/data.bin", std::string(1536, 'd')).c_str(), 0640);
    ASSERT_EQ(::symlink("data.bin", t.file("f/alias").c_str()), 0);
    const panes::ItemProperties file = panes::readProperties(t.file("f/data.bin"));
    EXPECT_EQ(file.name, "data.bin");
    EXPECT_EQ(file.location, t.file("f"));
    EXPECT_EQ(file.kind, panes::ItemProperties::Kind::File);
    EXPECT_EQ(file.size, 1536u);
    EXPECT_EQ(file.permissions, "rw-r----- (640)");
    const panes::ItemProperties link = panes::readProperties(t.file("f/alias"));
    EXPECT_EQ(link.kind, panes::ItemProperties::Kind::Link);
    EXPECT_EQ(link.linkTarget, "data.bin");
    EXPECT_EQ(link.size, 0u);
    const panes::ItemProperties root = panes::readProperties("/");
    EXPECT_EQ(root.name, "/");
    EXPECT_EQ(root.location, "");
    EXPECT_THROW(panes::readProperties(t.file("missing")), base::IoError);
}

TEST(ItemProperties, FolderTallyStaysOnItsFileSystem) {
    TempDir t;
    t.write("top/a", std::string(100, 'a'));
    t.write("top/sub/b", std::string(20, 'b'));
    t.write("outside/big", std::string(5000, 'o'));
    ASSERT_EQ(::symlink(t.file("outside").c_str(), t.file("top/link").c_str()), 0);
    testsupport::TmpfsMount mount(t.mkdir("top/mnt"), 8);
    if (mount.mounted()) t.write("top/mnt/elsewhere", std::string(7000, 'e'));
    base::PumpingJob job;
    panes::FolderTally tally;
    job.run([&](base::JobContext& ctx) { tally = panes::tallyFolder(t.file("top"), ctx); });
    EXPECT_EQ(tally.bytes, 120u);
    EXPECT_EQ(tally.files, 3u);  // a, sub/b and the link itself
    // sub (and the mount point's folder when nothing is mounted on it).
    EXPECT_EQ(tally.folders, mount.mounted() ? 1u : 2u);
}
