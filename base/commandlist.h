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

// Each row is one call of a parameter macro, with nothing between rows. Every macro passed in must
// therefore expand to a complete piece of its own, such as an enumerator with its trailing comma
// or a whole statement. A macro that ignores a row kind can expand to nothing. Ids, menu parents,
// Plain, Check, None, FileManagerBar, EditorBar and Supplied are bare tokens. Object names,
// captions, hints, keys and toolbar names are string literals. An expansion must stringize or
// paste the bare tokens, or name them where they are declared.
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
    /* The Text Editor page's menu bar (TEMenubar); its keys are the editor's own (on release). */                 \
    MENU(TEFile, "TEFile", "&File", EditorBar)                                                                     \
    COMMAND(TENew, "New1", "&New                      Ctrl+N", "Start a new editing session.", Plain, TEFile)      \
    COMMAND(TEOpen, "Open1", "&Open...                Ctrl+O", "Open a file from disk for editing.", Plain, TEFile)\
    COMMAND(TEInsertFile, "InsertFile1", "Inser&t File...         Ctrl+R",                                         \
            "Open a file from disk and insert to the caret position.", Plain, TEFile)                              \
    SEPARATOR("TEN1", TEFile)                                                                                      \
    COMMAND(TESave, "Save1", "&Save                     Ctrl+S", "Save the current work to disk.", Plain, TEFile)  \
    COMMAND(TESaveAs, "SaveAs1", "Save &As...", "Save the current work to disk with a new name.", Plain, TEFile)   \
    SEPARATOR("TEN2", TEFile)                                                                                      \
    COMMAND(AddToZip, "menuAddtoZip1", "Add to Zip File...",                                                       \
            "Add this file to an existing archive or create an archive and add this file.", Plain, TEFile)         \
    SEPARATOR("TEN3", TEFile)                                                                                      \
    COMMAND(TEPrint, "Print1", "Print...", "", Plain, TEFile)                                                      \
    SEPARATOR("TEN4", TEFile)                                                                                      \
    MENU(TERecent, "TEMRUList", "Recent", TEFile)                                                                  \
                                                                                                                   \
    MENU(TEEdit, "TEEdit", "&Edit", EditorBar)                                                                     \
    COMMAND(TECut, "Cut1", "Cu&t                           Ctrl+X", "Cut the selected text to the clipboard.", Plain,\
            TEEdit)                                                                                                \
    COMMAND(TECopy, "Copy1", "&Copy                        Ctrl+C", "Copy the selected text to the clipboard.", Plain,\
            TEEdit)                                                                                                \
    COMMAND(TEPaste, "Paste1", "&Paste                       Ctrl+V",                                              \
            "Paste the clipboard contents to current caret position.", Plain, TEEdit)                              \
    SEPARATOR("TEN5", TEEdit)                                                                                      \
    COMMAND(TEDelete, "Delete1", "&Delete                      Del", "Deletes all the selected text.", Plain, TEEdit)\
    SEPARATOR("TEN6", TEEdit)                                                                                      \
    COMMAND(TEUpperCase, "UpperCase1", "Upper Case", "Converts the selected text to upper case.", Plain, TEEdit)   \
    COMMAND(TELowerCase, "LowerCase1", "Lower Case", "Converts the selected text to lower case.", Plain, TEEdit)   \
    SEPARATOR("TEN7", TEEdit)                                                                                      \
    COMMAND(TEInsertDate, "InsertDate1", "Insert Date", "Insert the current date to the caret position.", Plain,   \
            TEEdit)                                                                                                \
    COMMAND(TEInsertTime, "InsertTime1", "Insert Time", "Insert the current time to the caret position.", Plain,   \
            TEEdit)                                                                                                \
    COMMAND(TEInsertDateTime, "InsertDateTime1", "Insert Date/Time",                                               \
            "Insert the current date/time to the caret position.", Plain, TEEdit)                                  \
    SEPARATOR("TEN8", TEEdit)                                                                                      \
    COMMAND(TESelectAll, "SelectAll1", "Select All                 Ctrl+A", "Selects all the text of current work.",\
            Plain, TEEdit)                                                                                         \
    COMMAND(TEWordWrap, "WordWrap1", "&Word Wrap             Ctrl+W", "Toggles wordwrap for the editor.", Check,   \
            TEEdit)                                                                                                \
    SEPARATOR("TEN9", TEEdit)                                                                                      \
    COMMAND(TEUndo, "Undo1", "&Undo", "Undo the last modification of current work.", Plain, TEEdit)                \
    COMMAND(TERedo, "Redo1", "&Redo", "Redo|Redo the last undo of current work.", Plain, TEEdit)                   \
                                                                                                                   \
    MENU(TESearch, "TESearch", "&Search", EditorBar)                                                               \
    COMMAND(TEFind, "Find1", "&Find...           Ctrl+F", "Find word(s) in the current work.", Plain, TESearch)    \
    COMMAND(TEFindNext, "FindNext1", "Find Ne&xt       F3", "Find the next match of the previous search.", Plain,  \
            TESearch)                                                                                              \
                                                                                                                   \
    MENU(TEView, "TEView", "&View", EditorBar)                                                                     \
    COMMAND(TEScratchPad, "ScratchPad1", "Scratch Pad", "Shows the Scratch Pad work area.", Plain, TEView)         \
    SEPARATOR("TEN10", TEView)                                                                                     \
    COMMAND(TELineNumbers, "LineNumbers1", "&Line Numbers", "Toggles lines display to the left of work area.", Check,\
            TEView)                                                                                                \
    SEPARATOR("TEN11", TEView)                                                                                     \
    COMMAND(TEGutterColor, "GutterColor1", "Gutter Color...", "Allows you to change the gutter color.", Plain, TEView)\
    COMMAND(TEGutterFontColor, "GutterFontColor1", "Gutter Font Color...",                                         \
            "Allows you to change the gutter font color.", Plain, TEView)                                          \
    SEPARATOR("TEN12", TEView)                                                                                     \
    COMMAND(TEEditorFont, "EditorFont1", "Editor Font...", "Allows you to change the Editor font.", Plain, TEView) \
    COMMAND(TEEditorColor, "EditorColor1", "Editor Color...", "Allows you to change the Editor background color.", \
            Plain, TEView)                                                                                         \
    COMMAND(TEEditorFontColor, "EditorFontColor1", "Editor Font Color...",                                         \
            "Allows you to change the Editor font color.", Plain, TEView)                                          \
                                                                                                                   \
    /* The editor's pop-up, with the same captions as its Edit menu. */                                            \
    MENU(TEPopup, "Memo1PopupMenu", "", Supplied)                                                                  \
    ENTRY(TECut, "puCut1", "Cu&t                           Ctrl+X", "", TEPopup)                                   \
    ENTRY(TECopy, "puCopy1", "&Copy                        Ctrl+C", "", TEPopup)                                   \
    ENTRY(TEPaste, "puPaste1", "&Paste                       Ctrl+V", "", TEPopup)                                 \
    SEPARATOR("puTEN1", TEPopup)                                                                                   \
    ENTRY(TEDelete, "puDelete1", "&Delete                      Del", "", TEPopup)                                  \
    SEPARATOR("puTEN2", TEPopup)                                                                                   \
    ENTRY(TEUpperCase, "puUpperCase1", "Upper Case", "", TEPopup)                                                  \
    ENTRY(TELowerCase, "puLowerCase1", "Lower Case", "", TEPopup)                                                  \
    SEPARATOR("puTEN3", TEPopup)                                                                                   \
    ENTRY(TEInsertDate, "puInsertDate1", "Insert Date", "", TEPopup)                                               \
    ENTRY(TEInsertTime, "puInsertTime1", "Insert Time", "", TEPopup)                                               \
    ENTRY(TEInsertDateTime, "puInsertDateTime1", "Insert Date/Time", "", TEPopup)                                  \
    SEPARATOR("puTEN4", TEPopup)                                                                                   \
    ENTRY(TESelectAll, "puSelectAll1", "Select All                 Ctrl+A", "", TEPopup)                           \
    ENTRY(TEWordWrap, "puWordWrap1", "&Word Wrap             Ctrl+W", "", TEPopup)                                 \
    SEPARATOR("puTEN5", TEPopup)                                                                                   \
    ENTRY(TEUndo, "puUndo1", "&Undo", "", TEPopup)                                                                 \
    ENTRY(TERedo, "puRedo1", "&Redo", "", TEPopup)                                                                 \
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
    BUTTON(TENew, "sbtnNew", "New", "New|Start a new editing session.", "EditorToolbar")                           \
    BUTTON(TEOpen, "sbtnOpen", "Open", "Open|Open a file from disk for editing.", "EditorToolbar")                 \
    BUTTON(TEInsertFile, "sbtnInsertFile", "Insert File",                                                          \
           "Insert File|Open a file from disk and insert to the current caret position.", "EditorToolbar")         \
    BUTTON(TESave, "sbtnSave", "Save", "Save|Save the current work to disk.", "EditorToolbar")                     \
    BUTTON(TESaveAs, "sbtnSaveAs", "Save As",                                                                      \
           "Save As|Save the current work to disk with a new name.", "EditorToolbar")                              \
    BUTTON(TECut, "sbtnCut", "Cut", "Cut|Cut the selected text to the clipboard.", "EditorToolbar")                \
    BUTTON(TECopy, "sbtnCopy", "Copy", "Copy|Copy the selected text to the clipboard.", "EditorToolbar")           \
    BUTTON(TEPaste, "sbtnTEPaste", "Paste",                                                                          \
           "Paste|Paste the clipboard contents to current caret position.", "EditorToolbar")                       \
    BUTTON(TEDelete, "sbtnTEDelete", "Delete", "Delete|Deletes all the selected text.", "EditorToolbar")           \
    BUTTON(TESelectAll, "sbtnTESelectAll", "Select All",                                                           \
           "Select All|Selects all the text of current work.", "EditorToolbar")                                    \
    BUTTON(TEWordWrap, "sbtnWordWrap", "Wordwrap", "Wordwrap|Toggles wordwrap for the editor.", "EditorToolbar")   \
    BUTTON(TEUndo, "sbtnUndo", "Undo", "Undo|Undo the last modification of current work.", "EditorToolbar")        \
    BUTTON(TERedo, "sbtnRedo", "Redo", "Redo|Redo the last undo of current work.", "EditorToolbar")                \
    BUTTON(TEFind, "sbtnFind", "Find", "Find|Find word(s) in the current work.", "EditorToolbar")                  \
    BUTTON(TEFindNext, "sbtnFindNext", "Find Next",                                                                \
           "Find Next|Find the next match of the previous search.", "EditorToolbar")                               \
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
