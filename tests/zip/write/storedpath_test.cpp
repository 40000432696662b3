/*
 * Checks two paths derived from a source file under several PathOptions. storedFolderFor gives the
 * folder kept in the archive, ending in "/" or empty, and comparisonPathFor gives the path used to
 * match it against existing entries. Bare names keep nothing but the name, and full paths below
 * the root lose their leading "/" unless the third flag is set. A relative root is cut off
 * ignoring case.
 */
#include "zip/write/storedpath.h"

#include <gtest/gtest.h>

using namespace orvo::zip;

struct PathCase {
    const char* label;
    PathOptions options;
    const char* path;
    const char* storedFolder;
    const char* comparison;
};

class StoredPath : public testing::TestWithParam<PathCase> {};

TEST_P(StoredPath, FolderAndComparison) {
    const auto& c = GetParam();
    EXPECT_EQ(storedFolderFor(c.path, c.options), c.storedFolder);
    EXPECT_EQ(comparisonPathFor(c.path, c.options), c.comparison);
}

PathOptions full() { return PathOptions{true, false, false, "", {}}; }
// The root is given both as the string and as the single item of the list.
PathOptions relativeTo(const char* root) { return PathOptions{true, true, false, root, {root}}; }

INSTANTIATE_TEST_SUITE_P(
    Options, StoredPath,
    testing::Values(PathCase{"BareNames", PathOptions{}, "/home/u/a.txt", "", "a.txt"},
                    PathCase{"FullPathWithoutRoot", full(), "/home/u/a.txt", "home/u/", "home/u/a.txt"},
                    // A file directly in "/" is stored without folder but compared
                    // with a leading "/", so it never matches its own entry.
                    PathCase{"FileInRoot", full(), "/a.txt", "", "/a.txt"},
                    PathCase{"RelativeBelowRoot", relativeTo("/home/u/"), "/home/u/sub/a.txt", "sub/", "sub/a.txt"},
                    PathCase{"RelativeDirectlyInRoot", relativeTo("/home/u/"), "/home/u/a.txt", "", "a.txt"},
                    PathCase{"RelativePrefixIgnoresCase", relativeTo("/Home/U/"), "/home/u/b/a.txt", "b/", "b/a.txt"},
                    PathCase{"StoreVolumesKeepsTheRoot", PathOptions{true, false, true, "", {}}, "/home/u/a.txt",
                             "/home/u/", "/home/u/a.txt"}),
    [](const auto& info) { return info.param.label; });
