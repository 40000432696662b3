#pragma once
// The entries of the recent-folder and favourite-folder lists: choosing one
// shows it when it still exists, else it leaves the list with a message.
#include "panes/core/favorites.h"

#include "base/recentlist.h"

namespace panes {

// Entry `index` of a folder list was chosen.
FavoriteOutcome chooseFolderEntry(base::RecentList& list, size_t index);
// "Add Current Folder" / a visited folder: only existing folders are added.
void addExistingFolder(base::RecentList& list, const std::string& folder);
std::string folderNotFoundText(const std::string& folder);

}  // namespace panes
