#pragma once
// The Quick Launch tab commands over the tab strip, the tab folders and the
// list: Refresh, selecting a tab, New Tab, Rename Tab, Remove Tab, and files
// dropped on the list. Questions and messages go through the prompt service;
// what only the window can do comes in as hooks.
#include "launch/core/tabfolders.h"

#include <functional>
#include <string>
#include <vector>

namespace base {
class Prompts;
}

namespace launch {

class TabStripModel;

// The name prompt: its caption, label and the text the name box starts with.
struct NameRequest {
    std::string caption;
    std::string label;
    std::string name;
};
// OK or not, and what the name box held when it closed.
struct NameAnswer {
    bool ok = false;
    std::string name;
};

class QuickLaunchTabs {
public:
    struct Hooks {
        std::function<NameAnswer(const NameRequest&)> askName;
        // The list shows this folder from now on.
        std::function<void(const std::string& folder)> showFolder;
        // Moves a tab folder to the Trash; false when that failed.
        std::function<bool(const std::string& folder)> trashFolder;
        std::function<void()> beep;
    };

    // Installs itself as the strip's change request.
    QuickLaunchTabs(TabFolders folders, TabStripModel& strip, base::Prompts& prompts, Hooks hooks);

    // The tabs again from the folders; "Main" selected.
    void refresh();
    void newTab();
    // Rename and Remove act on the current tab; nothing on "Main".
    void renameTab();
    void removeTab();
    // Rename Tab and Remove Tab are offered while the list shows a tab folder.
    bool tabCommandsEnabled() const { return folders_.isTabFolder(currentFolder_); }

    const std::string& currentFolder() const { return currentFolder_; }
    const TabFolders& folders() const { return folders_; }

    // Files dropped on the list: shortcuts to them in the current folder, or
    // the message that only files can be dropped.
    void dropFiles(const std::vector<std::string>& paths);

private:
    bool allowChange(int index);
    void show(const std::string& folder);
    void selectCaption(const std::string& caption);
    void afterNamePrompt(const NameAnswer& answer, const std::function<void(const std::string&)>& apply);

    TabFolders folders_;
    TabStripModel& strip_;
    base::Prompts& prompts_;
    Hooks hooks_;
    std::string currentFolder_;
};

}  // namespace launch
