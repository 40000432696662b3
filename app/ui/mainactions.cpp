/*
 * MainActions creates the window's QActions and menus, keeps each one in a hash under its object
 * name, and records every object it makes in components_ in creation order. Each action's
 * triggered signal is re-emitted as triggered(name), so one receiver can dispatch every command by
 * name. buildMenuBar must run before action(), menu(), markPlaceholder() or makeButton() can find
 * its commands; a lookup made earlier returns null. Buttons from makeButton mirror an existing
 * action's enabled and checked state and trigger that action when clicked.
 */
#include "app/ui/mainactions.h"

#include "app/ui/hints.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace app::ui {

// The window becomes this object's QObject parent and is also the parent given to every action
// created by add().
MainActions::MainActions(QWidget* window) : QObject(window), window_(window) {}

// QHash::value returns a null pointer for an unknown name, and callers such as makeButton and
// markPlaceholder test for that.
QAction* MainActions::action(const QString& name) const { return actions_.value(name); }
QMenu* MainActions::menu(const QString& name) const { return menus_.value(name); }

// Caption and hint are read as UTF-8. A null or empty hint sets no hint. The name is captured by
// value, so the lambda does not depend on the caller's string. With a null menu the action belongs
// to no menu. A repeated name replaces the hash entry, but the earlier action stays in components_
// and keeps emitting triggered.
QAction* MainActions::add(QMenu* menu, const char* name, const char* caption, const char* hint, bool checkable) {
    auto* a = new QAction(QString::fromUtf8(caption), window_);
    a->setObjectName(name);
    a->setCheckable(checkable);
    if (hint && *hint) setHint(a, QString::fromUtf8(hint));
    const QString n = name;
    connect(a, &QAction::triggered, this, [this, n] { emit triggered(n); });
    if (menu) menu->addAction(a);
    actions_.insert(n, a);
    components_.push_back(a);
    return a;
}

// With a parent the menu becomes a submenu; otherwise it is a top-level entry of `bar`. Its menu
// action is named after the menu plus "Item", so "menuFile" gives "menuFileItem".
QMenu* MainActions::addMenu(QMenuBar* bar, QMenu* parent, const char* name, const char* title) {
    QMenu* m = parent ? parent->addMenu(QString::fromUtf8(title)) : bar->addMenu(QString::fromUtf8(title));
    m->setObjectName(name);
    m->menuAction()->setObjectName(QString(name) + "Item");
    menus_.insert(name, m);
    components_.push_back(m);
    return m;
}

// Separators are recorded only in components_, not in actions_, so action() cannot find them.
void MainActions::sep(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    components_.push_back(a);
}

// The name is recorded even if no such action exists yet. Disabling reaches only an action that
// already exists, so marking a name before buildMenuBar leaves the action created later enabled,
// while isPlaceholder still reports it.
void MainActions::markPlaceholder(const QString& name) {
    placeholders_.insert(name, true);
    if (QAction* a = action(name)) a->setEnabled(false);
}

// The order of the calls is the order of the items in each menu. The key names padded into the
// captions are display text only: add() assigns no shortcut.
void MainActions::buildMenuBar(QMenuBar* bar) {
    QMenu* file = addMenu(bar, nullptr, "menuFile", "&File");
    add(file, "menuZip", "Zip...                             Ctrl+Alt+Z",
        "Add to an existing zip file or make a new zip file with the selected file(s)/folder(s).");
    add(file, "menuMakeEXE", "Make EXE                      Ctrl+Alt+E",
        "Convert the selected zip file(s) to self-extracting archive(s).");
    add(file, "menuUnzip", "Unzip...                         Ctrl+Alt+U",
        "Extract the contents of selected zip file to a folder of your choice.");
    QMenu* unpack = addMenu(bar, file, "menuUnPack", "UnPack");
    const char* unpackHint = "Unpack the selected archive. .7z .iso .rar .cab .zip .tar .jar .arj .z .lzh .lha .msi";
    add(unpack, "menuUnPackWithout", "No Password...", unpackHint);
    add(unpack, "menuUnpackWith", "With Password...", unpackHint);
    sep(file, "N1");
    add(file, "menuTextEditor", "Text Editor                    Ctrl+Alt+T", "Open the selected file in text editor.");
    add(file, "menuSetFileDateTime", "Set File or Folder Date/Time...    Ctrl+Alt+D",
        "Set the date/time stamp of the selected file(s) or folder(s).");
    add(file, "menuSaveToFile", "Save List to File...", "Saves the file list to a text file.");
    sep(file, "N2");
    add(file, "menuDelete", "Delete                            Del", "Deletes the selected items.");
    QMenu* secure = addMenu(bar, file, "menuSecure", "Secure");
    add(secure, "menuWipeFile", "Wipe File", "Destroys the selected file. Wiped files cannot be recovered.");
    sep(file, "N3");
    add(file, "menuMinimizeToTray", "Minimize to Tray", "Use the tray when Orvo is minimized.", true);
    add(file, "menuExit", "Exit                                Alt+F4", nullptr);

    QMenu* edit = addMenu(bar, nullptr, "menuEdit", "&Edit");
    add(edit, "menuCut", "Cut                            Ctrl+X",
        "Removes the selected items and copies them to the clipboard.");
    add(edit, "menuCopy", "Copy                         Ctrl+C",
        "Copies the selected items to the clipboard. To put them in a new location, use the paste command.");
    add(edit, "menuCopyToFolder", "Copy to Folder...     Ctrl+F", "Copy the selected items to a folder of your choice.");
    add(edit, "menuPaste", "Paste                        Ctrl+V",
        "Insert the items you have copied or cut into the current location.");
    sep(edit, "N4");
    add(edit, "menuCopyNameAsText", "Copy Name as Text", "Copy the file/folder name to the clipboard.");
    add(edit, "menuCopyPathAsText", "Copy Path as Text", "Copy the current path to the clipboard.");
    sep(edit, "N5");
    add(edit, "menuSelectAll", "Select All                  Ctrl+A", "Selects all items in the file list view.");
    add(edit, "menuInvertSelection", "Invert Selection",
        "Reverses which items are selected and which are not selected.");

    QMenu* newMenu = addMenu(bar, nullptr, "menuNew", "&New");
    add(newMenu, "menuNewFolder", "Folder...        Ctrl+Alt+F", "Allows you to create a new empty folder.");
    add(newMenu, "menuMultipleFolders", "Multiple Folders...", "Allows you to create nested folders on the current path.");
    add(newMenu, "menuNewTextFile", "Text File", "Allows you to create a new, blank text file.");

    QMenu* fav = addMenu(bar, nullptr, "menuFavorites", "F&avorites");
    add(fav, "menuAddFavorite", "Add Current Folder", "Add the current folder to the favorites list.");
    // Favorites, and Go below it, each get two named separators next to each other with no item
    // between them.
    sep(fav, "menuFavoritesListStart");
    sep(fav, "N6");
    add(fav, "menuRemoveFavorite", "Remove Current Folder", "Remove the current folder from the favorites list.");
    add(fav, "menuClearFavorites", "Clear List", "Clear the favorite list of all folders.");

    QMenu* go = addMenu(bar, nullptr, "menuGo", "&Go");
    add(go, "menuBack", "Back", "Go to the previous folder.");
    add(go, "menuForward", "Forward", "Go to the next folder.");
    add(go, "menuUpOneLevel", "Up One Level", "Go to the parent folder.");
    sep(go, "menuRecentFoldersStart");
    sep(go, "N7");
    add(go, "menuClearRecentFolders", "Clear List", "Clear the recent list of all folders.");

    QMenu* view = addMenu(bar, nullptr, "menuView", "&View");
    QMenu* toolbars = addMenu(bar, view, "menuToolbars", "Toolbars");
    struct Toggle { const char* name; const char* caption; };
    const Toggle toggles[] = {
        {"menuTBEdit", "Edit"},          {"menuTBFavorites", "Favorites"},   {"menuTBDrop", "Drop"},
        {"menuTBActions", "Actions"},    {"menuTBZipOptions", "Zip Options"}, {"menuTBNavigation", "Navigation"},
        {"menuTBViews", "Views"},        {"menuTBFileMask", "File Mask"},    {"menuTBDrive", "Drive"},
    };
    // Each toggle's hint is built from its caption, so "Drop" gives "Toggles the Drop toolbar.".
    // The temporary from toUtf8() lives until the whole add() call has finished, so constData()
    // stays valid while add() copies it.
    for (const Toggle& t : toggles) {
        const QString hint = QString("Toggles the %1 toolbar.").arg(t.caption);
        add(toolbars, t.name, t.caption, hint.toUtf8().constData(), true);
    }
    add(view, "menuPathBar", "Path Bar", "Toggles the path bar.", true);
    add(view, "menuShowSelectedSize", "Show Selected Size", "Toggles showing selected file size.", true);
    add(view, "menuRealFileSize", "Real File Size",
        "Toggles showing selected files between real size or formatted size. (KB, MB, GB)", true);
    add(view, "menuFolderSize", "Folder Size", "Toggles showing the size of selected folders.", true);
    add(view, "menuShowFolders", "Show Folders", "Toggles showing/hiding folders in the file list.", true);
    add(view, "menuGridlines", "Gridlines", "Toggles gridlines. (detail view)", true);
    add(view, "menuFileInfo", "File Info", "Toggles the file info tips.", true);
    add(view, "menuStatusBar", "Status Bar", "Toggles the status bars for the file managers.", true);
    add(view, "menuRowSelect", "Row Select", "Toggles full row selection. (detail view)", true);
    add(view, "menuExpandOnSelect", "Expand on Select", "Toggles expanding upon selection. (folder tree)", true);
    add(view, "menuHiddenSystem", "Hidden/System Files", "Toggles the viewing of hidden and system files.", true);
    QMenu* splitter = addMenu(bar, view, "menuSplitter", "Splitter");
    add(splitter, "menuOpenCloseSplitter", "Open/Close Splitter      F7", "Toggles the splitter to open or close.");
    add(splitter, "menuAutoHide", "Auto Hide                     F8", "Toggles hiding the splitter when closed.", true);
    sep(view, "N8");
    add(view, "menuRefresh", "Refresh                        F5", "Refresh the view of the file list.");
    add(view, "menuCollapseAll", "Collapse All                   F6",
        "Collapse all nodes of the folder tree and go to the system drive.");
    sep(view, "N9");
    add(view, "menuFont", "Font...", "Allows you to change the font of the file managers.");
    add(view, "menuFontColor", "Font Color...", "Allows you to change the font color of the file managers.");
    add(view, "menuRowColor", "Row Color...", "Allows you to change alternate row color. (detail view)");
    add(view, "menuBackgroundColor", "Background Color...",
        "Allows you to change the background color of the file managers.");

    QMenu* tools = addMenu(bar, nullptr, "menuTools", "&Tools");
    add(tools, "menuMapNetworkDrive", "Map Network Drive...", "Allows you to connect to and map a network drive.");
    add(tools, "menuDisconnectNetworkDrive", "Disconnect Network Drive...",
        "Allows you to disconnect a previously connected network drive.");
    sep(tools, "N10");
    add(tools, "menuFindFile", "Find File                                 F9", "Search for files/folders.");
    add(tools, "menuOpenConsole", "Open Command Console      Shift+Ctrl+D", "Open a terminal window.");
    add(tools, "menuEmptyRecycleBin", "Empty Recycle Bin", "Empty the Recycle Bin of all contents.");
    sep(tools, "N11");
    add(tools, "menuSaveSettings", "Save Settings Now", "Saves the current configuration.");

    QMenu* help = addMenu(bar, nullptr, "menuHelp", "&Help");
    add(help, "menuAbout", "About...", nullptr);

    // Commands reached by toolbar buttons and keys only.
    for (int i = 1; i <= 5; ++i) {
        // Builds actFav1 to actFav5 with empty captions and no menu.
        const QByteArray name = "actFav" + QByteArray::number(i);
        add(nullptr, name.constData(), "", nullptr);
    }
    // The four view actions are each checkable on their own. Nothing here groups them or makes
    // them exclusive.
    add(nullptr, "actViewLargeIcons", "Large Icons", nullptr, true);
    add(nullptr, "actViewSmallIcons", "Small Icons", nullptr, true);
    add(nullptr, "actViewList", "List", nullptr, true);
    add(nullptr, "actViewDetails", "Details", nullptr, true);
}

// The button shows text only. If `command` names no action, the button is still made and
// registered, but clicking it triggers nothing.
QToolButton* MainActions::makeButton(const QString& name, const QString& caption, const QString& hint,
                                     const QString& command, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setHint(b, hint);
    if (QAction* a = action(command)) {
        b->setCheckable(a->isCheckable());
        // Copies the action's enabled state, and its checked state when it is checkable.
        // Connecting this to QAction::changed keeps the button following the action. Because `b`
        // is the connection context, the link ends when the button is destroyed.
        auto sync = [b, a] {
            b->setEnabled(a->isEnabled());
            if (a->isCheckable()) b->setChecked(a->isChecked());
        };
        sync();
        connect(a, &QAction::changed, b, sync);
        connect(b, &QToolButton::clicked, a, [a, b] {
            // The button has toggled itself; trigger() toggles the action to match.
            if (a->isCheckable()) a->setChecked(!b->isChecked());
            a->trigger();
        });
    }
    // Buttons join components_ after the actions they mirror, in the order they are made.
    components_.push_back(b);
    return b;
}

}  // namespace app::ui
