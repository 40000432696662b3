/*
 * Tests SortMemory, which keeps a remembered sort column and direction apart from the list's
 * current SortState. Header clicks update both. afterFill and afterMaskChange rebuild the list's
 * state from the memory. sortByChosen treats the column already sorted differently from another
 * column.
 */
#include "panes/core/sortmemory.h"

#include <gtest/gtest.h>

using namespace panes;

TEST(SortMemory, HeaderClickRemembersColumnAndDirection) {
    SortMemory m;
    SortState list{0, false};
    // A first click on a new column sorts it ascending; a second click on the same column reverses
    // it, and both steps are remembered.
    list = m.headerClicked(list, 2);
    EXPECT_EQ(list, (SortState{2, false}));
    list = m.headerClicked(list, 2);
    EXPECT_EQ(list, (SortState{2, true}));
    EXPECT_EQ(m.remembered(), (SortState{2, true}));
    // Every refill brings the remembered state back.
    EXPECT_EQ(m.afterFill({0, false}), (SortState{2, true}));
}

TEST(SortMemory, SortByCurrentColumnReversesUntilTheNextFill) {
    SortMemory m;
    m.restore({1, false});
    // Choosing the column already sorted flips only the list; the memory keeps ascending, so the
    // next fill undoes the reversal.
    SortState list = m.sortByChosen({1, false}, 1);
    EXPECT_EQ(list, (SortState{1, true}));
    EXPECT_EQ(m.remembered(), (SortState{1, false})) << "the direction is not remembered";
    EXPECT_EQ(m.afterFill(list), (SortState{1, false}));
}

TEST(SortMemory, SortByOtherColumnRemembersOnlyTheColumn) {
    SortMemory m;
    m.restore({0, true});
    // Choosing another column sorts the list ascending, while the memory takes the new column with
    // the old direction (true).
    const SortState list = m.sortByChosen({0, true}, 3);
    EXPECT_EQ(list, (SortState{3, false}));
    EXPECT_EQ(m.remembered(), (SortState{3, true}));
}

TEST(SortMemory, MaskChangeRestoresColumnKeepsDirection) {
    SortMemory m;
    m.restore({2, false});
    // After a mask change the column comes from the memory and the direction from the list.
    EXPECT_EQ(m.afterMaskChange({0, true}), (SortState{2, true}));
}
