/*
 * Chooses and adds entries of folder lists: an entry whose folder is gone is removed and reported,
 * and an existing one is chosen.
 */
#include "panes/core/folderlists.h"

#include "panes/core/foldersize.h"

namespace panes {

std::string folderNotFoundText(const std::string& folder) {
    return "\r\nCould not find the folder: \r\n" + folder;
}

FavoriteOutcome chooseFolderEntry(base::RecentList& list, size_t index) {
    // An index past the end gives a default outcome.
    if (index >= list.items().size()) return {};
    // Copied, because remove changes the list that held it.
    const std::string entry = list.items()[index];
    if (!isExistingFolder(entry)) {
        list.remove(entry);
        return {std::nullopt, folderNotFoundText(entry)};
    }
    list.choose(index);
    return {entry, {}};
}

void addExistingFolder(base::RecentList& list, const std::string& folder) {
    if (isExistingFolder(folder)) list.add(folder);
}

}  // namespace panes
