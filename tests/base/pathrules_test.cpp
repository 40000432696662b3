#include "base/pathrules.h"

#include <gtest/gtest.h>

using namespace base::pathrules;

TEST(PathRules, JoinConfinedRefusesEscapes) {
    struct Case { const char* rel; const char* expect; };  // nullptr = refused
    const Case cases[] = {
        {"a/b.txt", "/dest/a/b.txt"},
        {"a\\b.txt", "/dest/a/b.txt"},
        {"./a//b", "/dest/a/b"},
        {"../evil", nullptr},
        {"a/../../evil", nullptr},
        {"a\\..\\evil", nullptr},
        {"/etc/passwd", nullptr},
        {"\\windows\\x", nullptr},
        {"C:\\x.txt", nullptr},
        {"c:x", nullptr},
        {"dir/D:/x", nullptr},
        {"..", nullptr},
        {"", nullptr},
        {"...", "/dest/..."},
        {"a..b", "/dest/a..b"},
    };
    for (const auto& c : cases) {
        auto got = joinConfined("/dest", c.rel);
        if (c.expect) {
            ASSERT_TRUE(got.has_value()) << c.rel;
            EXPECT_EQ(*got, c.expect) << c.rel;
        } else {
            EXPECT_FALSE(got.has_value()) << c.rel << " -> " << got.value_or("");
        }
    }
    EXPECT_FALSE(joinConfined("/dest", std::string("a\0b", 3)).has_value());
}

TEST(PathRules, NamesAndExtensions) {
    EXPECT_EQ(parentOf("/a/b/c"), "/a/b");
    EXPECT_EQ(parentOf("/a"), "/");
    EXPECT_EQ(parentOf("c"), "");
    EXPECT_EQ(fileNameOf("/a/b.txt"), "b.txt");
    EXPECT_EQ(extensionOf("/a.dir/file"), "");
    EXPECT_EQ(extensionOf("/a/file.tar.gz"), ".gz");
    EXPECT_EQ(changeExtension("/opt/orvo/orvo", ".ini"), "/opt/orvo/orvo.ini");
    EXPECT_EQ(changeExtension("/opt/orvo.d/Orvo.exe", ".ini"), "/opt/orvo.d/Orvo.ini");
    EXPECT_EQ(join("/", "x"), "/x");
    EXPECT_EQ(withoutTrailingSlash("/a/b/"), "/a/b");
    EXPECT_EQ(withoutTrailingSlash("/"), "/");
}
