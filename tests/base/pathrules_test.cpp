/*
 * Tests the path helpers in base::pathrules. joinConfined joins a relative name under a
 * destination folder or refuses it. The name and extension helpers split paths as text.
 * absolutePath resolves a path against a given folder, with the working directory playing no part.
 */
#include "base/pathrules.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    // The embedded NUL needs the explicit length of 3, because a C string would end at it; such a
    // name is refused.
    EXPECT_FALSE(joinConfined("/dest", std::string("a\0b", 3)).has_value());
}

TEST(PathRules, NamesAndExtensions) {
    EXPECT_EQ(parentOf("/a/b/c"), "/a/b");
    EXPECT_EQ(parentOf("/a"), "/");
    EXPECT_EQ(parentOf("c"), "");
    EXPECT_EQ(fileNameOf("/a/b.txt"), "b.txt");
    // A dot in a folder name does not make an extension; only the last dot of the last component
    // counts.
    EXPECT_EQ(extensionOf("/a.dir/file"), "");
    EXPECT_EQ(extensionOf("/a/file.tar.gz"), ".gz");
    EXPECT_EQ(changeExtension("/opt/orvo/orvo", ".ini"), "/opt/orvo/orvo.ini");
    // changeExtension replaces an existing extension, and in the line above it appends one where
    // there was none.
    EXPECT_EQ(changeExtension("/opt/orvo.d/Orvo.exe", ".ini"), "/opt/orvo.d/Orvo.ini");
    EXPECT_EQ(join("/", "x"), "/x");
    EXPECT_EQ(withoutTrailingSlash("/a/b/"), "/a/b");
    EXPECT_EQ(withoutTrailingSlash("/"), "/");
}

TEST(PathRules, AbsolutePathTakesRelativePathsFromTheGivenFolderOnly) {
    struct Case {
        const char* path;
        const char* base;
        const char* expect;
    };
    // Dot-dot never climbs above the root, repeated and trailing slashes collapse, and an empty
    // path gives the base without its trailing slash.
    const Case cases[] = {
        {"/a/b", "/base", "/a/b"},
        {"/a//b/./c/", "/base", "/a/b/c"},
        {"/a/b/../../..", "/base", "/"},
        {"/", "/base", "/"},
        {"rel/x", "/base", "/base/rel/x"},
        {"../up", "/base/deep", "/base/up"},
        {"../../..", "/base", "/"},
        {"", "/base/", "/base"},
        {"./x", "/", "/x"},
        {"a/../b", "/base", "/base/b"},
    };
    for (const Case& c : cases) EXPECT_EQ(absolutePath(c.path, c.base), c.expect) << c.path << " from " << c.base;

    // The process's current folder plays no part.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // After moving to another folder, a relative path still resolves against the given base; the
    // original folder is restored afterwards.
    ASSERT_EQ(::chdir("/tmp"), 0);
    EXPECT_EQ(absolutePath("x", "/base"), "/base/x");
    ASSERT_EQ(::chdir(cwd), 0);
}
