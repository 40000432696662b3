#pragma once
// The messages and prompt texts of the Quick Launch and Folders pages, as the
// user sees them ("\r\n" and "\r" break lines).
#include <string>

namespace launch::texts {

inline constexpr const char* kCaption = "Orvo";

inline constexpr const char* kNewTabCaption = "New tab";
inline constexpr const char* kNewTabLabel = "Enter a name for the new tab.";
inline constexpr const char* kNewTabName = "NewTab";
inline constexpr const char* kRenameTabCaption = "Rename tab";
inline constexpr const char* kRenameTabLabel = "Enter a new name for the tab.";
inline constexpr const char* kRenameTabName = "Rename";

inline std::string tabNameTaken(const std::string& name) {
    return "\r\nThere is already a tab named '" + name + "'.\rPlease choose a different name.";
}
inline std::string folderNotFound(const std::string& folder) { return "Could not find folder:\r" + folder; }

inline constexpr const char* kDropFilesOnly =
    "You can only drop files in the Quick Launch Area.\r"
    "If you want a new tab then click the New Tab\r"
    "button on the Quick Launch toolbar.";

// Not in the designed texts: this desktop's Trash asks and fails in its own words.
inline std::string confirmRemoveTab(const std::string& caption) {
    return "Move the tab '" + caption + "' and all its shortcuts to the Trash?";
}
inline std::string removeTabFailed(const std::string& folder) {
    return "Could not move " + folder + " to the Trash.";
}

}  // namespace launch::texts
