// Properties of one item, read from the item itself.
#include "panes/core/itemproperties.h"

#include "base/errors.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;

TEST(ItemProperties, ReadsTheItemItselfNotWhereALinkLeads) {
    TempDir t;
    ::chmod(t.write("f/data.bin", std::string(1536, 'd')).c_str(), 0640);
    // The link's target is stored relative, as "data.bin", and is expected back exactly as
    // written.
    ASSERT_EQ(::symlink("data.bin", t.file("f/alias").c_str()), 0);
    const panes::ItemProperties file = panes::readProperties(t.file("f/data.bin"));
    EXPECT_EQ(file.name, "data.bin");
    EXPECT_EQ(file.location, t.file("f"));
    EXPECT_EQ(file.kind, panes::ItemProperties::Kind::File);
    EXPECT_EQ(file.size, 1536u);
    // The permissions text is the rwx form followed by the octal mode in brackets.
    EXPECT_EQ(file.permissions, "rw-r----- (640)");
    const panes::ItemProperties link = panes::readProperties(t.file("f/alias"));
    EXPECT_EQ(link.kind, panes::ItemProperties::Kind::Link);
    EXPECT_EQ(link.linkTarget, "data.bin");
    // A link reports its own size of zero, not the size of the file it leads to.
    EXPECT_EQ(link.size, 0u);
    // The root has no parent, so its name is "/" and its location is empty.
    const panes::ItemProperties root = panes::readProperties("/");
    EXPECT_EQ(root.name, "/");
    EXPECT_EQ(root.location, "");
    // A path that does not exist throws base::IoError.
    EXPECT_THROW(panes::readProperties(t.file("missing")), base::IoError);
}
