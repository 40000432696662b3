/*
 * Tests TabFolders against a real temporary folder tree. The captions are "Main" followed by the
 * visible subfolders, and a symbolic link to a folder counts as one of them. Dot entries and files
 * are left out. nameTaken refuses "Main" in any letter case, existing folders by their exact name,
 * slashes and names that start with a dot. create and rename act on one folder level and never
 * replace another folder.
 */
#include "base/errors.h"
#include "launch/core/tabfolders.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using launch::TabFolders;
using testsupport::TempDir;

TEST(TabFolders, TabsAreMainThenTheVisibleSubFoldersByName) {
    TempDir dir;
    const std::string links = dir.mkdir("links");
    // The names mix letter case, a leading dot and a non-ASCII first letter. The expected order
    // checks that case is ignored ("Alpha", "beta", "Linked", "zeta") and that "Ärger" sorts last.
    for (const char* name : {"zeta", "Alpha", "beta", ".hidden", "Ärger"}) dir.mkdir(std::string("links/") + name);
    dir.write("links/file.desktop", "");
    dir.mkdir("elsewhere");
    ::symlink(dir.file("elsewhere").c_str(), dir.file("links/Linked").c_str());

    // Built with a trailing slash, yet folderOf("Main") still returns the path without it, so the
    // slash is not kept.
    const TabFolders tabs(links + "/");
    EXPECT_EQ(tabs.captions(), (std::vector<std::string>{"Main", "Alpha", "beta", "Linked", "zeta", "Ärger"}));
    EXPECT_EQ(tabs.folderOf("Main"), links);
    EXPECT_EQ(tabs.folderOf("beta"), links + "/beta");
    EXPECT_TRUE(tabs.exists("Main"));
    EXPECT_FALSE(tabs.exists("gone"));
    // The main folder itself, even written with its trailing slash, is not reported as a tab
    // folder, while a subfolder is.
    EXPECT_FALSE(tabs.isTabFolder(links + "/"));
    EXPECT_TRUE(tabs.isTabFolder(links + "/beta"));
    EXPECT_TRUE(tabs.isTabFolder(dir.file("LINKS")));  // names are case-sensitive here

    // A links folder that does not exist still yields the single "Main" caption instead of
    // failing.
    EXPECT_EQ(TabFolders(dir.file("missing")).captions(), std::vector<std::string>{"Main"});
}

TEST(TabFolders, NamesThatCannotBeGivenToATab) {
    TempDir dir;
    const TabFolders tabs(dir.mkdir("links"));
    dir.mkdir("links/Tools");
    dir.write("links/a file", "");
    struct Case {
        const char* name;
        bool taken;
    };
    // Only "Main" is matched in any letter case. An existing folder matches only with its exact
    // case, so "Tools" is taken while "tools" is free.
    const Case cases[] = {
        {"Tools", true},   {"main", true},  {"MAIN", true},    {"Main", true},    {"a/b", true},
        {".hidden", true}, {".", true},     {"..", true},      {"tools", false},  {"Games", false},
        {"a file", false},  // a file is no tab: creating the folder fails later instead
        {"Mainly", false}, {"日本", false},
    };
    for (const Case& c : cases) EXPECT_EQ(tabs.nameTaken(c.name), c.taken) << c.name;
}

TEST(TabFolders, CreateAndRenameTouchOneFolderAndReplaceNothing) {
    TempDir dir;
    const TabFolders tabs(dir.mkdir("links"));
    // create makes exactly one folder. Creating the same name again, or a name that would need an
    // intermediate folder, throws base::IoError.
    tabs.create("Games");
    EXPECT_TRUE(tabs.exists("Games"));
    EXPECT_THROW(tabs.create("Games"), base::IoError);
    EXPECT_THROW(tabs.create("deep/er"), base::IoError);  // one level only, never a chain

    dir.write("links/Games/chess.desktop", "x");
    dir.write("links/Work/keep.desktop", "y");
    // rename reports failure with false rather than an exception, both when the target exists and
    // when the source is missing. The target's files are left as they were.
    EXPECT_FALSE(tabs.rename("Games", "Work"));  // would replace the other tab
    EXPECT_EQ(TempDir::read(dir.file("links/Work/keep.desktop")), "y");
    EXPECT_TRUE(tabs.rename("Games", "Play"));
    EXPECT_EQ(TempDir::read(dir.file("links/Play/chess.desktop")), "x");
    EXPECT_FALSE(tabs.rename("Gone", "Other"));
}
