/*
 * Drives the Quick Launch tabs. Every change the strip requests goes through allowChange, which
 * refuses a tab whose folder has vanished and otherwise makes that folder current and reports it
 * through showFolder. New Tab and Rename Tab share afterNamePrompt, which checks the name, applies
 * the change, reloads the strip from disk and selects the named tab. Remove Tab trashes the folder
 * through a hook and falls back to Main, and dropped files become shortcuts in whichever folder is
 * current.
 */
#include "launch/core/quicklaunchtabs.h"

#include "base/errors.h"
#include "base/prompts.h"
#include "launch/core/launchtexts.h"
#include "launch/core/shortcuts.h"
#include "launch/core/tabstripmodel.h"

#include <sys/stat.h>

namespace launch {

QuickLaunchTabs::QuickLaunchTabs(TabFolders folders, TabStripModel& strip, base::Prompts& prompts, Hooks hooks)
    : folders_(std::move(folders)), strip_(strip), prompts_(prompts), hooks_(std::move(hooks)),
      currentFolder_(folders_.linksFolder()) {
    // The lambda captures this, so the strip calls back into this object for every selection it is
    // asked to make.
    strip_.onChange = [this](int index) { return allowChange(index); };
}

void QuickLaunchTabs::show(const std::string& folder) {
    currentFolder_ = folder;
    if (hooks_.showFolder) hooks_.showFolder(folder);
}

bool QuickLaunchTabs::allowChange(int index) {
    // Deselecting (-1) is always allowed and leaves currentFolder_ as it was.
    if (index < 0) return true;
    const std::string& caption = strip_.caption(index);
    // Main is never checked, since it is the links folder itself.
    if (caption != kMainTab && !folders_.exists(caption)) {
        prompts_.information(texts::kCaption, texts::folderNotFound(folders_.folderOf(caption)));
        return false;
    }
    show(folders_.folderOf(caption));
    return true;
}

void QuickLaunchTabs::refresh() {
    strip_.clear();
    strip_.addStrings(folders_.captions());
    // clear() has set the index to -1, so selecting 0 is a real change and runs allowChange, which
    // shows the links folder.
    strip_.setTabIndex(0);
}

void QuickLaunchTabs::selectCaption(const std::string& caption) {
    // With no tab of that caption the selection stays where refresh put it, on Main.
    for (int i = 0; i < strip_.count(); ++i) {
        if (strip_.caption(i) == caption) {
            strip_.setTabIndex(i);
            return;
        }
    }
}

void QuickLaunchTabs::afterNamePrompt(const NameAnswer& answer,
                                      const std::function<void(const std::string&)>& apply) {
    std::string failure;
    // A cancelled prompt or an empty name skips the change but still reaches the refresh below.
    if (answer.ok && !answer.name.empty()) {
        if (folders_.nameTaken(answer.name)) {
            if (hooks_.beep) hooks_.beep();
            prompts_.information(texts::kCaption, texts::tabNameTaken(answer.name));
        } else {
            try {
                apply(answer.name);
            } catch (const base::IoError& e) {
                failure = e.what();
            }
        }
    }
    // Whatever came of it (a cancelled prompt too), the tabs are read again
    // and the tab of the name in the box is selected.
    refresh();
    selectCaption(answer.name);
    // The error is shown after the refresh, so the strip behind it already matches the disk.
    if (!failure.empty()) prompts_.error(texts::kCaption, failure);
}

void QuickLaunchTabs::newTab() {
    const NameAnswer answer = hooks_.askName({texts::kNewTabCaption, texts::kNewTabLabel, texts::kNewTabName});
    afterNamePrompt(answer, [this](const std::string& name) { folders_.create(name); });
}

void QuickLaunchTabs::renameTab() {
    const int current = strip_.tabIndex();
    // Index 0 is Main and -1 is no selection; neither can be renamed.
    if (current <= 0 || !tabCommandsEnabled()) return;
    // Copied rather than referenced because the refresh inside afterNamePrompt clears the strip,
    // while the lambda below captures by reference.
    const std::string caption = strip_.caption(current);
    const NameAnswer answer =
        hooks_.askName({texts::kRenameTabCaption, texts::kRenameTabLabel, texts::kRenameTabName});
    // A rename that fails is not reported: the tabs read afterwards show it.
    afterNamePrompt(answer, [&](const std::string& name) { folders_.rename(caption, name); });
}

void QuickLaunchTabs::removeTab() {
    const int current = strip_.tabIndex();
    if (current <= 0 || !tabCommandsEnabled()) return;
    const std::string caption = strip_.caption(current);
    if (!prompts_.yesNo(texts::kCaption, texts::confirmRemoveTab(caption))) return;
    const std::string folder = folders_.folderOf(caption);
    // The strip is left untouched when trashing fails.
    if (!hooks_.trashFolder(folder)) {
        prompts_.error(texts::kCaption, texts::removeTabFailed(folder));
        return;
    }
    // With only Main and this tab, removal clamps the index to 0, so setTabIndex(0) returns early
    // without showing anything; the explicit show() below points the list back at the links folder
    // in every case.
    strip_.remove(current);
    strip_.setTabIndex(0);
    show(folders_.linksFolder());
}

void QuickLaunchTabs::dropFiles(const std::vector<std::string>& paths) {
    // The whole drop is judged before any shortcut is made.
    if (!quickLaunchDropAcceptable(paths)) {
        if (hooks_.beep) hooks_.beep();
        prompts_.information(texts::kCaption, texts::kDropFilesOnly);
        return;
    }
    for (const std::string& path : paths) {
        struct stat st{};
        // Paths that do not exist, or have become folders since the check, are skipped quietly.
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        try {
            createShortcut(path, currentFolder_);
        } catch (const base::IoError& e) {
            // The first failure ends the drop; shortcuts already written stay.
            prompts_.error(texts::kCaption, e.what());
            return;
        }
    }
}

}  // namespace launch
