#pragma once
// The remembered sort column and direction of one file list. The list itself
// may sort differently for a while ("Sort By" on the current column reverses
// it); every refill brings back what is remembered here.
namespace panes {

struct SortState {
    int column = 0;
    bool descending = false;
    bool operator==(const SortState&) const = default;
};

class SortMemory {
public:
    // Settings: the column and direction the list starts with.
    void restore(SortState s) { remembered_ = s; }
    SortState remembered() const { return remembered_; }

    // A click on a column header: the current column reverses, another column
    // sorts ascending; both column and direction are remembered.
    SortState headerClicked(SortState list, int column);
    // A "Sort By" entry: as a header click, but only the column is remembered.
    SortState sortByChosen(SortState list, int column);
    // The list has finished filling: the remembered column and direction return.
    SortState afterFill(SortState list) const;
    // The file mask changed: the remembered column returns, the direction stays.
    SortState afterMaskChange(SortState list) const;

private:
    SortState remembered_;
};

}  // namespace panes
