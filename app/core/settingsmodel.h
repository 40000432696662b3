#pragma once
// The settings file as one model: each subsystem's own settings struct (kept
// beside that subsystem's core), and the one place that knows the order keys
// are read and written in. Widgets fill the structs before a save and apply
// them after a restore; keys of toolbars and anything the program does not
// know stay untouched in the INI object.
#include "app/core/windowsettings.h"
#include "archive/core/zipoptions.h"
#include "base/storedlook.h"
#include "editor/core/editorsettings.h"
#include "launch/core/launchsettings.h"
#include "panes/core/panesettings.h"
#include "search/findfilesettings.h"
#include "tools/core/browsefolder.h"

namespace base { class IniFile; }

namespace app {

using base::FontStyle;
using base::StoredColor;

// The pages whose position is stored (the Folders page has none), and their
// keys, in the order the positions are read and written.
extern const char* const kPositionedPageNames[kPositionedPageCount];
extern const char* const kPageIndexKeys[kPositionedPageCount];

enum class WindowState { Normal = 0, Maximized = 1, Minimized = 2 };
enum class LaunchSplitterState { Collapsed, Restored, Maximized };

// Each subsystem's settings, as one file holds them.
struct SettingsModel {
    WindowSettings window;                      // [Orvo] and the launch splitter's keys
    panes::PaneSettings filePanes;              // [OrvoFM]
    launch::QuickLaunchSettings quickLaunch;    // [OrvoFM]
    launch::FoldersPageSettings foldersPage;    // [Folders]
    orvo::archive::ZipOptions zipOptions;       // [OrvoFM]
    search::FindFileSettings findFile;          // [OrvoFM]
    editor::EditorSettings textEditor;          // [OrvoTE]
    tools::browse::FolderSettings browseDialog; // [BrowseFolder]

    // Reads every key; a missing or non-numeric value keeps the field's current
    // value, so callers set "current" defaults (splitter positions, page indexes)
    // first. Column widths are read for as many columns as the vectors hold.
    void restore(const base::IniFile& ini);

    // What the save needs to know about the window at that moment.
    struct SaveContext {
        WindowState state = WindowState::Normal;
        bool active = true;
        LaunchSplitterState launchSplitter = LaunchSplitterState::Collapsed;
    };
    // Writes every key of the main window in save order (recent lists and
    // toolbar sections are written by their owners right after).
    void save(base::IniFile& ini, const SaveContext& ctx) const;
};

}  // namespace app
