// The one list of Orvo's main-window commands and where each one appears.
// Everything else is generated from it: the Command and MenuId enums, the
// actions with their names, captions and hints, the menus in their designed
// order, the extra pop-up entries and toolbar buttons that stand for a
// command, and the window-level keys. Rows are read in order; a menu lists
// its rows in the order they come here.
//
//   MENU(id, objectName, title, parent)              a menu or sub-menu
//   COMMAND(id, objectName, caption, hint, checkable, menu)
//                                                    the command's own action;
//                                                    menu None: not in a menu
//   SEPARATOR(objectName, menu)
//   ENTRY(id, objectName, caption, hint, menu)       another menu entry for the
//                                                    command (empty hint: the command's)
//   BUTTON(id, objectName, caption, hint, toolbar)   a toolbar button for it
//   KEY(id, keys)                                    a window-level key
//
// Captions carry their key names as plain text; the keys themselves are the
// KEY rows and the pane controls' own keys.
#pragma once

#define ORVO_COMMAND_LIST(MENU, COMMAND, SEPARATOR, ENTRY, BUTTON, KEY)                                            \
    MENU(File, "menuFile", "&File", FileManagerBar)                                                               \
    COMMAND(Zip, "menuZip", "Zip...                             Ctrl+Alt+Z",                                       \
            "Add to an existing zip file or make a new zip file with the selected file(s)/folder(s).", Plain, File) \
    COMMAND(MakeExe, "menuMakeEXE", "Make EXE                      Ctrl+Alt+E",                                    \
            "Convert the selected zip file(s) to self-extracting archive(s).", Plain, File)                        \
    COMMAND(Unzip, "menuUnzip", "Unzip...                         Ctrl+Alt+U",                                     \
            "Extract the contents of selected zip file to a folder of your choice.", Plain, File)                  \
    MENU(UnPack, "menuUnPack", "UnPack", File)                                                                     \
    COMMAND(UnPackWithout, "menuUnPackWithout", "No Password...",                                                  \
            "Unpack the selected archive. .7z .iso .rar .cab .zip .tar .jar .arj .z .lzh .lha .msi", Plain, UnPack) \
    COMMAND(UnPackWith, "menuUnpackWith", "With Password...",                                                      \
            "Unpack the selected archive. .7z .iso .rar .cab .zip .tar .jar .arj .z .lzh .lha .msi", Plain, UnPack) \
    SEPARATOR("N1", File)                                                                                          \
    COMMAND(TextEditor, "menuTextEditor", "Text Editor                    Ctrl+Alt+T",                             \
            "Open the selected file in text editor.", Plain, File)                                                 \
    COMMAND(SetFileDateTime, "menuSetFileDateTime", "Set File or Folder Date/Time...    Ctrl+Alt+D",             \
            "Set the date/time stamp of the selected file(s) or folder(s).", Plain, File)                          \
    COMMAND(SaveListToFile, "menuSaveToFile", "Save List to File...", "Saves the file list to a text file.",      \
            Plain, File)                                                                                           \
    SEPARATOR("N2", File)                                                                                          \
    COMMAND(Delete, "menuDelete", "Delete                            Del", "Deletes the selected items.", Plain,  \
            File)                                                                                                  \
    MENU(Secure, "menuSecure", "Secure", File)                                                                     \
    COMMAND(WipeFile, "menuWipeFile", "Wipe File", "Destroys the selected file. Wiped files cannot be recovered.", \
            Plain, Secure)                                                                                         \
    SEPARATOR("N3", File)                                                                                          \
    COMMAND(MinimizeToTray, "menuMinimizeToTray", "Minimize to Tray", "Use the tray when Orvo is minimized.",     \
            Check, File)                                                                                           \
    COMMAND(Exit, "menuExit", "Exit                                Alt+F4", "", Plain, File)                       \
                                                                                                                   \
    MENU(Edit, "menuEdit", "&Edit", FileManagerBar)                                                               \
    COMMAND(Cut, "menuCut", "Cut                            Ctrl+X",                                               \
            "Removes the selected items and copies them to the clipboard.", Plain, Edit)                           \
    COMMAND(Copy, "menuCopy", "Copy                         Ctrl+C",                                               \
            "Copies the selected items to the clipboard. To put them in a new location, use the paste command.",   \
            Plain, Edit)                                                                                           \
    COMMAND(CopyToFolder, "menuCopyToFolder", "Copy to Folder...     Ctrl+F",                                      \
            "Copy the selected items to a folder of your choice.", Plain, Edit)                                    \
    COMMAND(Paste, "menuPaste", "Paste                        Ctrl+V",                                             \
            "Insert the items you have copied or cut into the current location.", Plain, Edit)                     \
    SEPARATOR("N4", Edit)                                                                                          \
    COMMAND(CopyNameAsText, "menuCopyNameAsText", "Copy Name as Text", "Copy the file/folder name to the clipboard.", \
            Plain, Edit)                                                                                           \
    COMMAND(CopyPathAsText, "menuCopyPathAsText", "Copy Path as Text", "Copy the current path to the clipboard.",  \
            Plain, Edit)                                                                                           \
    SEPARATOR("N5", Edit)                                                                                          \
    COMMAND(SelectAll, "menuSelectAll", "Select All                  Ctrl+A",                                      \
            "Selects all items in the file list view.", Plain, Edit)                                               \
    COMMAND(InvertSelection, "menuInvertSelection", "Invert Selection",                                            \
            "Reverses which items are selected and which are not selected.", Plain, Edit)                          \
                                                                                                                   \
    MENU(New, "menuNew", "&New", FileManagerBar)                                                                   \
    COMMAND(NewFolder, "menuNewFolder", "Folder...        Ctrl+Alt+F", "Allows you to create a new empty folder.", \
            Plain, New)                                                                                            \
    COMMAND(MultipleFolders, "menuMultipleFolders", "Multiple Folders...",                                         \
            "Allows you to create nested folders on the current path.", Plain, New)                                \
    COMMAND(NewTextFile, "menuNewTextFile", "Text File", "Allows you to create a new, blank text file.", Plain,    \
            New)                                                                                                   \
                                                                                                                   \
    MENU(Favorites, "menuFavorites", "F&avorites", FileManagerBar)                                                \
    COMMAND(AddFavorite, "menuAddFavorite", "Add Current Folder", "Add the current folder to the favorites list.", \
            Plain, Favorites)                                                                                      \
    SEPARATOR("menuFavoritesListStart", Favorites)                                                                 \
    SEPARATOR("N6", Favorites)                                                                                     \
    COMMAND(RemoveFavorite, "menuRemoveFavorite", "Remove Current Folder",                                         \
            "Remove the current folder from the favorites list.", Plain, Favorites)                                \
    COMMAND(ClearFavorites, "menuClearFavorites", "Clear List", "Clear the favorite list of all folders.", Plain, \
            Favorites)                                                                                             \
                                                                                                                   \
    MENU(Go, "menuGo", "&Go", FileManagerBar)                                                                      \
    COMMAND(Back, "menuBack", "Back", "Go to the previous folder.", Plain, Go)                                     \
    COMMAND(Forward, "menuForward", "Forward", "Go to the next folder.", Plain, Go)                                \
    COMMAND(UpOneLevel, "menuUpOneLevel", "Up One Level", "Go to the parent folder.", Plain, Go)                   \
    SEPARATOR("menuRecentFoldersStart", Go)                                                                        \
    SEPARATOR("N7", Go)                                                                                            \
    COMMAND(ClearRecentFolders, "menuClearRecentFolders", "Clear List", "Clear the recent list of all folders.",   \
            Plain, Go)                                                                                             \
                                                                                                                   \
    MENU(View, "menuView", "&View", FileManagerBar)                                                                \
    MENU(Toolbars, "menuToolbars", "Toolbars", View)                                                               \
    COMMAND(ToolbarEdit, "menuTBEdit", "Edit", "Toggles the Edit toolbar.", Check, Toolbars)                       \
    COMMAND(ToolbarFavorites, "menuTBFavorites", "Favorites", "Toggles the Favorites toolbar.", Check, Toolbars)   \
    COMMAND(ToolbarDrop, "menuTBDrop", "Drop", "Toggles the Drop toolbar.", Check, Toolbars)                       \
    COMMAND(ToolbarActions, "menuTBActions", "Actions", "Toggles the Actions toolbar.", Check, Toolbars)           \
    COMMAND(ToolbarZipOptions, "menuTBZipOptions", "Zip Options", "Toggles the Zip Options toolbar.", Check,       \
            Toolbars)                                                                                              \
    COMMAND(ToolbarNavigation, "menuTBNavigation", "Navigation", "Toggles the Navigation toolbar.", Check,         \
            Toolbars)                                                                                              \
    COMMAND(ToolbarViews, "menuTBViews", "Views", "Toggles the Views toolbar.", Check, Toolbars)                   \
    COMMAND(ToolbarFileMask, "menuTBFileMask", "File Mask", "Toggles the File Mask toolbar.", Check, Toolbars)     \
    COMMAND(ToolbarDrive, "menuTBDrive", "Drive", "Toggles the Drive toolbar.", Check, Toolbars)                   \
    COMMAND(PathBar, "menuPathBar", "Path Bar", "Toggles the path bar.", Check, View)                              \
    COMMAND(ShowSelectedSize, "menuShowSelectedSize", "Show Selected Size", "Toggles showing selected file size.", \
            Check, View)                                                                                           \
    COMMAND(RealFileSize, "menuRealFileSize", "Real File Size",                                                    \
            "Toggles showing selected files between real size or formatted size. (KB, MB, GB)", Check, View)       \
    COMMAND(FolderSize, "menuFolderSize", "Folder Size", "Toggles showing the size of selected folders.", Check,   \
            View)                                                                                                  \
    COMMAND(ShowFolders, "menuShowFolders", "Show Folders", "Toggles showing/hiding folders in the file list.",    \
            Check, View)                                                                                           \
    COMMAND(Gridlines, "menuGridlines", "Gridlines", "Toggles gridlines. (detail view)", Check, View)              \
    COMMAND(FileInfo, "menuFileInfo", "File Info", "Toggles the file info tips.", Check, View)                     \
    COMMAND(StatusBar, "menuStatusBar", "Status Bar", "Toggles the status bars for the file managers.", Check,     \
            View)                                                                                                  \
    COMMAND(RowSelect, "menuRowSelect", "Row Select", "Toggles full row selection. (detail view)", Check, View)    \
    COMMAND(ExpandOnSelect, "menuExpandOnSelect", "Expand on Select",                                              \
            "Toggles expanding upon selection. (folder tree)", Check, View)                                        \
    COMMAND(HiddenSystem, "menuHiddenSystem", "Hidden/System Files",                                               \
            "Toggles the viewing of hidden and system files.", Check, View)                                        \
    MENU(Splitter, "menuSplitter", "Splitter", View)                                                               \
    COMMAND(OpenCloseSplitter, "menuOpenCloseSplitter", "Open/Close Splitter      F7",                             \
            "Toggles the splitter to open or close.", Plain, Splitter)                                             \
    COMMAND(AutoHide, "menuAutoHide", "Auto Hide                     F8", "Toggles hiding the splitter when closed.", \
            Check, Splitter)                                                                                       \
    SEPARATOR("N8", View)                                                                                          \
    COMMAND(Refresh, "menuRefresh", "Refresh                        F5", "Refresh the view of the file list.",    \
            Plain, View)                                                                                           \
    COMMAND(CollapseAll, "menuCollapseAll", "Collapse All                   F6",                                   \
            "Collapse all nodes of the folder tree and go to the system drive.", Plain, View)                      \
    SEPARATOR("N9", View)                                                                                          \
    COMMAND(Font, "menuFont", "Font...", "Allows you to change the font of the file managers.", Plain, View)      \
    COMMAND(FontColor, "menuFontColor", "Font Color...", "Allows you to change the font color of the file managers.", \
            Plain, View)                                                                                           \
    COMMAND(RowColor, "menuRowColor", "Row Color...", "Allows you to change alternate row color. (detail view)",  \
            Plain, View)                                                                                           \
    COMMAND(BackgroundColor, "menuBackgroundColor", "Background Color...",                                         \
            "Allows you to change the background color of the file managers.", Plain, View)                        \
                                                                                                                   \
    MENU(Tools, "menuTools", "&Tools", FileManagerBar)                                                             \
    COMMAND(MapNetworkDrive, "menuMapNetworkDrive", "Map Network Drive...",                                        \
            "Allows you to connect to and map a network drive.", Plain, Tools)                                     \
    COMMAND(DisconnectNetworkDrive, "menuDisconnectNetworkDrive", "Disconnect Network Drive...",                   \
            "Allows you to disconnect a previously connected network drive.", Plain, Tools)                        \
    SEPARATOR("N10", Tools)                                                                                        \
    COMMAND(FindFile, "menuFindFile", "Find File                                 F9", "Search for files/folders.", \
            Plain, Tools)                                                                                          \
    COMMAND(OpenConsole, "menuOpenConsole", "Open Command Console      Shift+Ctrl+D", "Open a terminal window.",   \
            Plain, Tools)                                                                                          \
    COMMAND(EmptyRecycleBin, "menuEmptyRecycleBin", "Empty Recycle Bin", "Empty the Recycle Bin of all contents.", \
            Plain, Tools)                                                                                          \
    SEPARATOR("N11", Tools)                                                                                        \
    COMMAND(SaveSettings, "menuSaveSettings", "Save Settings Now", "Saves the current configuration.", Plain,      \
            Tools)                                                                                                 \
                                                                                                                   \
    MENU(Help, "menuHelp", "&Help", FileManagerBar)                                                                \
    COMMAND(About, "menuAbout", "About...", "", Plain, Help)                                                       \
                                                                                                                   \
    /* Commands reached by buttons, keys or pop-up entries only. */                                                \
    COMMAND(Favorite1, "actFav1", "", "", Plain, None)                                                             \
    COMMAND(Favorite2, "actFav2", "", "", Plain, None)                                                             \
    COMMAND(Favorite3, "actFav3", "", "", Plain, None)                                                             \
    COMMAND(Favorite4, "actFav4", "", "", Plain, None)                                                             \
    COMMAND(Favorite5, "actFav5", "", "", Plain, None)                                                             \
    COMMAND(ViewLargeIcons, "actViewLargeIcons", "Large Icons", "", Check, None)                                   \
    COMMAND(ViewSmallIcons, "actViewSmallIcons", "Small Icons", "", Check, None)                                   \
    COMMAND(ViewList, "actViewList", "List", "", Check, None)                                                      \
    COMMAND(ViewDetails, "actViewDetails", "Details", "", Check, None)                                             \
    COMMAND(SwapPaths, "actSwapPaths", "Swap Paths", "Allows you to swap the paths of the file managers.", Plain,  \
            None)                                                                                                  \
    COMMAND(Properties, "actProperties", "Properties...", "Displays the properties of the current folder.", Plain, \
            None)                                                                                                  \
    /* The editor's File menu entry; it comes with the editor's menu bar. */                                       \
    COMMAND(AddToZip, "menuAddtoZip1", "Add to Zip File...",                                                       \
            "Add this file to an existing archive or create an archive and add this file.", Plain, None)           \
                                                                                                                   \
    /* The primary list's pop-up: the pane puts its view entries and "Sort By" first. */                           \
    MENU(ListPopup, "ShellListPopupMenu", "", Supplied)                                                            \
    MENU(ListPopupNew, "puNew", "New", ListPopup)                                                                  \
    ENTRY(NewFolder, "puNewFolder", "Folder...", "", ListPopupNew)                                                 \
    ENTRY(MultipleFolders, "puMultipleFolders", "Multiple Folders...", "", ListPopupNew)                           \
    ENTRY(NewTextFile, "puNewTextFile", "Text File", "", ListPopupNew)                                             \
    ENTRY(Refresh, "puRefresh", "Refresh               F5", "", ListPopup)                                         \
    ENTRY(CollapseAll, "puCollapseAll", "Collapse All          F6", "", ListPopup)                                 \
    ENTRY(Paste, "puPaste", "Paste                  Ctrl+V", "", ListPopup)                                        \
    ENTRY(SelectAll, "puSelectAll", "Select All             Ctrl+A", "", ListPopup)                                \
    ENTRY(FindFile, "puFindFile", "Find File               F9", "", ListPopup)                                     \
    ENTRY(SwapPaths, "puSwapPaths", "Swap Paths", "", ListPopup)                                                   \
    ENTRY(Properties, "puProperties", "Properties...", "", ListPopup)                                              \
                                                                                                                   \
    BUTTON(Cut, "sbtnFMCut", "Cut", "Cut|Removes the selected items and copies them to the Clipboard.",            \
           "ListViewToolBar")                                                                                      \
    BUTTON(Copy, "sbtnFMCopy", "Copy",                                                                             \
           "Copy|Copies the selected items to the Clipboard. To put them in a new location, use the Paste command.", \
           "ListViewToolBar")                                                                                      \
    BUTTON(CopyToFolder, "sbtnCopyToFolder", "Copy to Folder",                                                     \
           "Copy to Folder|Copy the selected items to a folder of your choice.", "ListViewToolBar")                \
    BUTTON(Refresh, "sbtnRefresh", "Refresh", "Refresh|Refresh the view of the file list.", "ListViewToolBar")     \
    BUTTON(Paste, "sbtnPaste", "Paste", "Paste|Insert the items you have copied or cut into the current location.", \
           "ListViewToolBar")                                                                                      \
    BUTTON(Delete, "sbtnDelete", "Delete", "Delete|Deletes the selected items.", "ListViewToolBar")                \
    BUTTON(SelectAll, "sbtnSelectAll", "Select All", "Select All|Selects all items in the file list view.",        \
           "ListViewToolBar")                                                                                      \
    BUTTON(NewFolder, "sbtnNewFolder", "New Folder", "New Folder|Allows you to create a new empty folder.",        \
           "ListViewToolBar")                                                                                      \
    BUTTON(Zip, "sbtnZip", "Zip",                                                                                  \
           "Zip|Add to an existing zip file or make a new zip file with the selected file(s)/folder(s).",          \
           "ActionsToolbar")                                                                                       \
    BUTTON(MakeExe, "sbtnMakeExe", "Make EXE",                                                                     \
           "Make EXE|Convert the selected zip file(s) to self-extracting archive(s).", "ActionsToolbar")           \
    BUTTON(Unzip, "sbtnUnzip", "Unzip",                                                                            \
           "Unzip|Extract contents of selected zip file to a folder of your choice.", "ActionsToolbar")            \
    BUTTON(TextEditor, "sbtnTextEditor", "Edit Text", "Edit Text|Open the selected file in Text Editor.",          \
           "ActionsToolbar")                                                                                       \
    BUTTON(OpenConsole, "sbtnConsole", "Console Window", "Console Window|Open a terminal window.",                 \
           "ActionsToolbar")                                                                                       \
    BUTTON(Back, "sbtnBack", "Back", "Back|Go to the previous folder.", "NavigationToolbar")                       \
    BUTTON(Forward, "sbtnForward", "Forward", "Forward|Go to the next folder.", "NavigationToolbar")               \
    BUTTON(UpOneLevel, "sbtnUp", "Up One Level", "Up One Level|Go to the parent folder.", "NavigationToolbar")     \
    BUTTON(ViewLargeIcons, "sbtnLargeIcons", "Large Icons", "Large Icons|Displays items by using large icons.",    \
           "ViewToolbar")                                                                                          \
    BUTTON(ViewSmallIcons, "sbtnSmallIcons", "Small Icons", "Small Icons|Displays items by using small icons.",    \
           "ViewToolbar")                                                                                          \
    BUTTON(ViewList, "sbtnList", "List", "List|Displays items in a list.", "ViewToolbar")                          \
    BUTTON(ViewDetails, "sbtnDetails", "Details", "Details|Displays information about each item in the window.",   \
           "ViewToolbar")                                                                                          \
                                                                                                                   \
    KEY(OpenCloseSplitter, "F7")                                                                                   \
    KEY(AutoHide, "F8")                                                                                            \
    KEY(FindFile, "F9")                                                                                            \
    KEY(OpenConsole, "Shift+Ctrl+D")                                                                               \
    KEY(Favorite1, "Ctrl+1")                                                                                       \
    KEY(Favorite2, "Ctrl+2")                                                                                       \
    KEY(Favorite3, "Ctrl+3")                                                                                       \
    KEY(Favorite4, "Ctrl+4")                                                                                       \
    KEY(Favorite5, "Ctrl+5")
