/*
 * Tests the folder history lists. addExistingFolder puts an existing folder at the top of a
 * nine-entry base::RecentList, dropping a duplicate and, when full, the oldest entry.
 * chooseFolderEntry either moves the chosen entry up and returns its folder, or, if that folder
 * has vanished, removes the entry and returns a message instead. Each test builds its own list
 * over a fresh temporary folder.
 */
#include "panes/core/folderlists.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using namespace panes;

namespace {
// Every list here holds at most nine paths, so a tenth addition must evict one.
base::RecentList folderList(const char* section) { return base::RecentList(section, 9, base::RecentList::Kind::Paths); }
}  // namespace

TEST(FolderLists, SameFolderTwiceKeepsOneEntryOnTop) {
    testsupport::TempDir tmp;
    auto recent = folderList("FMMRUList");
    addExistingFolder(recent, tmp.mkdir("a"));
    addExistingFolder(recent, tmp.mkdir("b"));
    // tmp.file("a") names the folder mkdir already made, so this is a re-add rather than a new
    // entry; it moves back above "b" and the list stays at two entries.
    addExistingFolder(recent, tmp.file("a"));
    EXPECT_EQ(recent.items(), (std::vector<std::string>{tmp.file("a"), tmp.file("b")}));
}

TEST(FolderLists, TenthFolderDropsTheOldest) {
    testsupport::TempDir tmp;
    auto recent = folderList("FMMRUList");
    // Ten folders d0..d9 go into a list of nine: d0, the first added, is dropped, leaving d9 first
    // and d1 last.
    for (int i = 0; i < 10; ++i) addExistingFolder(recent, tmp.mkdir("d" + std::to_string(i)));
    ASSERT_EQ(recent.items().size(), 9u);
    EXPECT_EQ(recent.items().front(), tmp.file("d9"));
    EXPECT_EQ(recent.items().back(), tmp.file("d1"));
}

TEST(FolderLists, OnlyExistingFoldersAreAdded) {
    testsupport::TempDir tmp;
    auto recent = folderList("FMMRUList");
    // A plain file, a missing path and an empty string each fail the existing-folder check, so
    // none is added.
    addExistingFolder(recent, tmp.write("file.txt", "x"));
    addExistingFolder(recent, tmp.file("missing"));
    addExistingFolder(recent, "");
    EXPECT_TRUE(recent.items().empty());
}

TEST(FolderLists, ChoosingAnExistingEntryMovesItUp) {
    testsupport::TempDir tmp;
    auto recent = folderList("FMMRUList");
    addExistingFolder(recent, tmp.mkdir("a"));
    addExistingFolder(recent, tmp.mkdir("b"));
    // Index 1 is "a", the older of the two, because "b" was added last and sits at index 0.
    const auto out = chooseFolderEntry(recent, 1);
    ASSERT_TRUE(out.folder);
    EXPECT_EQ(*out.folder, tmp.file("a"));
    EXPECT_TRUE(out.message.empty());
    EXPECT_EQ(recent.items().front(), tmp.file("a"));
}

TEST(FolderLists, ChoosingAVanishedEntryRemovesItWithMessage) {
    testsupport::TempDir tmp;
    auto recent = folderList("FAVMRUList");
    addExistingFolder(recent, tmp.mkdir("keep"));
    addExistingFolder(recent, tmp.mkdir("gone"));
    // Deleting the folder after it was added turns index 0 ("gone") into a vanished entry.
    ASSERT_EQ(::rmdir(tmp.file("gone").c_str()), 0);
    const auto out = chooseFolderEntry(recent, 0);
    EXPECT_FALSE(out.folder);
    EXPECT_EQ(out.message, "\r\nCould not find the folder: \r\n" + tmp.file("gone"));
    EXPECT_EQ(recent.items(), (std::vector<std::string>{tmp.file("keep")}));
}

TEST(FolderLists, PrimaryAndExtraListsAreIndependent) {
    testsupport::TempDir tmp;
    auto primary = folderList("FAVMRUList");
    auto extra = folderList("FAV2MRUList");
    addExistingFolder(primary, tmp.mkdir("p"));
    addExistingFolder(extra, tmp.mkdir("e"));
    // Removing from primary a path that only extra holds leaves primary untouched, and clearing
    // extra leaves primary intact too.
    primary.remove(tmp.file("e"));
    extra.clear();
    EXPECT_EQ(primary.items(), (std::vector<std::string>{tmp.file("p")}));
    EXPECT_TRUE(extra.items().empty());
}
