#pragma once
// The file mask of the primary list: what the mask box shows, which filter the
// list applies, and the recent masks ("EXTMRUList", kept as typed).
#include "base/recentlist.h"

#include <string>
#include <vector>

namespace panes {

class FileMask {
public:
    explicit FileMask(base::RecentList& recentMasks) : recent_(recentMasks) {}

    // Enter in the mask box: a non-empty mask becomes the filter and goes to
    // the recent masks; an empty box is filled with "*". Returns the box text.
    std::string enter(const std::string& boxText);
    // "All Files" in the drop-down.
    std::string allFiles();
    // A recent mask entry: moves to the top of the list and becomes the filter.
    std::string chooseRecent(size_t index);
    void clearList() { recent_.clear(); }

    const std::string& filter() const { return filter_; }
    // The filter split into its ";"-separated patterns.
    std::vector<std::string> patterns() const;
    // True when a file name passes the filter (compared without regard to case).
    bool accepts(const std::string& fileName) const;
    base::RecentList& recent() { return recent_; }

private:
    void apply(const std::string& mask);

    base::RecentList& recent_;
    std::string filter_ = "*";
    std::vector<std::string> patterns_{"*"};
};

}  // namespace panes
