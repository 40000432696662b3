#pragma once
// The folder browse dialog's persisted pieces: its placement and options in
// section "BrowseFolder", its recent folders and the names of its toolbar
// section and dock. The dialog reads these itself when it is created; the main
// window writes the "BrowseFolder" keys and the recent folders with its own save.
#include "base/recentlist.h"

namespace base { class IniFile; }

namespace tools::browse {

// How the dialog was closed (what exec() returns).
constexpr int kResultOK = 1;
constexpr int kResultCancel = 2;
constexpr int kResultMove = 10;

inline constexpr const char* kSettingsSection = "BrowseFolder";
inline constexpr const char* kRecentSection = "BrowseMRUList";
constexpr int kRecentMaximum = 12;
inline constexpr const char* kToolbarSection = "BrowseToolbar";
inline constexpr const char* kToolbarName = "BrowseToolbar";
inline constexpr const char* kDockName = "BrowseDock";

// The designed geometry: client area position and size, and the tree height.
constexpr int kDesignedLeft = 480;
constexpr int kDesignedTop = 226;
constexpr int kDesignedWidth = 384;
constexpr int kDesignedHeight = 386;
constexpr int kDesignedTreeHeight = 130;
constexpr int kMinimumWidth = 392;
constexpr int kMinimumHeight = 337;

struct Placement {
    int left = kDesignedLeft;
    int top = kDesignedTop;
    int width = kDesignedWidth;
    int height = kDesignedHeight;
    bool operator==(const Placement&) const = default;
};

// Section "BrowseFolder".
struct FolderSettings {
    Placement placement;
    int treeHeight = kDesignedTreeHeight;
    bool followUnzip = false;
    bool useArchiveName = false;

    // Placement and tree height default to the values the object holds now;
    // the two options default to false whatever they hold.
    void read(const base::IniFile& ini);
    // Placement, "TreeHeight" and "FollowUnzip". "UseArchiveName" is only ever
    // read: a value the user put there by hand stays as it is.
    void write(base::IniFile& ini) const;
};

// The dialog's recent-folder list: full paths, newest first, at most 12.
base::RecentList makeRecentList();

}  // namespace tools::browse
