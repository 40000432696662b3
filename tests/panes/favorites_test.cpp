/*
 * Tests FavoriteButtons, five numbered buttons that each hold a folder. An unset button, or one
 * whose folder was removed, gives a "not set" message with its own number instead of a folder. A
 * drop keeps the first dropped folder as pending and refuses a drop holding a file or nothing.
 * assignPending then moves the pending folder onto a button.
 */
#include "panes/core/favorites.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace panes;

TEST(Favorites, UnsetButtonsGiveTheirOwnNumber) {
    FavoriteButtons fav;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(fav.hint(i), "Empty|Favorite Folder - Drag-n-Drop a folder to set.");
        const auto out = fav.click(i);
        EXPECT_FALSE(out.folder);
        EXPECT_EQ(out.message, "\r\nFavorite " + std::to_string(i) + " not set. Drag-n-drop a folder to set.");
    }
}

TEST(Favorites, DeletedFolderBehavesAsNotSet) {
    testsupport::TempDir tmp;
    FavoriteButtons fav;
    fav.setHint(3, tmp.mkdir("photos"));
    ASSERT_TRUE(fav.click(3).folder);
    EXPECT_EQ(*fav.click(3).folder, tmp.file("photos"));
    ::rmdir(tmp.file("photos").c_str());
    // Removing the folder on disk is enough for the button to act as unset, so click checks that
    // the stored folder still exists.
    EXPECT_EQ(fav.click(3).message, "\r\nFavorite 3 not set. Drag-n-drop a folder to set.");
}

TEST(Favorites, DropRefusesFilesAndUsesTheFirstFolder) {
    testsupport::TempDir tmp;
    FavoriteButtons fav;
    const std::string refusal = "\r\nYou must drop a folder to set the Favorite buttons.";
    // This drop holds a folder too, but the file makes the whole drop refused. Pending is still
    // empty afterwards, as checked below.
    EXPECT_EQ(fav.drop({tmp.write("a.txt", "x"), tmp.mkdir("later")}), refusal);
    EXPECT_EQ(fav.drop({}), refusal);
    EXPECT_TRUE(fav.pending().empty());
    EXPECT_EQ(fav.drop({tmp.mkdir("first"), tmp.mkdir("second")}), "");
    EXPECT_EQ(fav.pending(), tmp.file("first"));
}

TEST(Favorites, SetEntryHintsAndAssignment) {
    testsupport::TempDir tmp;
    FavoriteButtons fav;
    fav.setHint(2, tmp.mkdir("old"));
    ASSERT_EQ(fav.drop({tmp.mkdir("new")}), "");
    const auto hints = fav.setEntryHints();
    ASSERT_EQ(hints.size(), 5u);
    // setEntryHints gives one line per button, five in all. Each line pairs the button's current
    // folder, or "Not Set", with the pending folder it would receive.
    EXPECT_EQ(hints[0], "Currently: Not Set    Set to: " + tmp.file("new"));
    EXPECT_EQ(hints[1], "Currently: " + tmp.file("old") + "    Set to: " + tmp.file("new"));
    fav.assignPending(2);
    EXPECT_EQ(fav.hint(2), tmp.file("new"));
    EXPECT_EQ(*fav.click(2).folder, tmp.file("new"));
}
