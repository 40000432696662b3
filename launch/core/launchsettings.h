#pragma once
// What the Quick Launch and Folders pages keep in the settings file.
namespace launch {

struct QuickLaunchSettings {
    bool largeIcon = true;            // large icons, else a list
    bool useSingleClickLink = false;  // items open with a single click
};

struct FoldersPageSettings {
    bool icons = true;  // large icons, else a list
};

}  // namespace launch
