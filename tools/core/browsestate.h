#pragma once
// What the folder browse dialog knows apart from its widgets: the folder
// selected in the tree, the path it shows, and the rules by which the recent
// folders change. The dialog forwards tree and list events here and shows the
// result; everything survives from one showing to the next.
#include "base/recentlist.h"

#include <functional>
#include <string>

namespace tools::browse {

class BrowseState {
public:
    // The list belongs to the caller (the main window saves it with its settings).
    explicit BrowseState(base::RecentList& recent) : recent_(recent) {}

    base::RecentList& recent() { return recent_; }
    const base::RecentList& recent() const { return recent_; }

    // The tree selected a node: its path, or empty for a node without one.
    void selectFolder(const std::string& path);
    const std::string& selectedFolder() const { return selected_; }
    // OK, Move and New Folder need a selected folder.
    bool canChoose() const { return !selected_.empty(); }

    // The path label: the selected folder, or the recent folder picked last.
    const std::string& shownPath() const { return shown_; }
    // A recent row was picked; returns its folder (empty for a bad row).
    std::string pickRecent(size_t row);

    // "Add to Recent": not stored, kept while the program runs.
    bool addToRecent = true;
    // OK and Move: the shown path joins the recent folders when asked to.
    void confirm();

    // On showing: every recent folder that is no longer a folder is dropped,
    // walking from the oldest to the newest. Returns how many went.
    size_t dropMissing(const std::function<bool(const std::string&)>& isFolder);
    void removeRecent(size_t row);
    void clearRecent() { recent_.clear(); }

private:
    base::RecentList& recent_;
    std::string selected_;
    std::string shown_;
};

}  // namespace tools::browse
