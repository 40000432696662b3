/*
 * Keeps one remembered sort per list and answers, for each list event, which column and direction
 * the list should use next.
 */
#include "panes/core/sortmemory.h"

namespace panes {

namespace {
SortState clicked(SortState list, int column) {
    if (list.column == column) return {column, !list.descending};
    return {column, false};
}
}  // namespace

SortState SortMemory::headerClicked(SortState list, int column) {
    remembered_ = clicked(list, column);
    return remembered_;
}

// Example: remembered {2, ascending} and list on column 2: the list turns descending but the
// memory stays ascending, so afterFill turns it back.
SortState SortMemory::sortByChosen(SortState list, int column) {
    const SortState next = clicked(list, column);
    remembered_.column = column;
    return next;
}

SortState SortMemory::afterFill(SortState) const { return remembered_; }

SortState SortMemory::afterMaskChange(SortState list) const {
    return {remembered_.column, list.descending};
}

}  // namespace panes
