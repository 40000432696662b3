#pragma once
// One file pane: folder tree, path bar, file list and status bar, with a
// splitter between tree and list. The main window holds two: the primary pane
// and the extra pane. The pane keeps its own history, recent folders,
// favourites list and (primary) file mask; the window loads and saves those
// lists and the view options, and routes the commands other parts own
// (commandRequested).
#include "panes/core/favorites.h"
#include "panes/core/filemask.h"
#include "panes/core/history.h"
#include "panes/core/sortmemory.h"
#include "panes/core/statustexts.h"

#include "base/recentlist.h"
#include "base/prompts.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QActionGroup;
class QEvent;

namespace panes {

class FileListModel;
class PaneSplitter;
class PaneStatusBar;
class ShellCombo;
class ShellList;
class ShellTree;
class Thumbnailer;

enum class PaneRole { Primary, Extra };

// Commands the pane's keys ask for but other parts carry out.
enum class PaneCommand {
    TextEditor, Zip, Unzip, MakeExe, DateTime, NewFolder, CopyToFolder,  // Ctrl+Alt+T/Z/U/E/D/F, Ctrl+F
    Delete, Cut, Copy, Paste, Properties, ShellMenu,                      // the list's own keys
    DeleteForGood,                                                        // Shift+Delete
};

}  // namespace panes
Q_DECLARE_METATYPE(panes::PaneCommand)
namespace panes {

class FilePane : public QWidget {
    Q_OBJECT
public:
    explicit FilePane(PaneRole role, QWidget* parent = nullptr);
    ~FilePane() override;

    PaneRole role() const { return role_; }

    // Shows a folder (tree, path bar and list follow); "" shows the Computer
    // folder (the volumes). False when the path is no folder.
    bool navigate(const QString& folder);
    // The folder selected in the tree ("" for the Computer folder).
    QString currentFolder() const;
    QStringList selectedPaths() const;
    int selectedCount() const;

    // Navigation commands; each does nothing when it is not possible.
    bool canGoBack() const { return history_.canGoBack(); }
    bool canGoForward() const { return history_.canGoForward(); }
    bool canGoUp() const;
    void back();
    void forward();
    void up();
    void refresh();
    void collapseAll();
    void selectAll();
    // Every item's selected state flips, the list drawn once at the end; the
    // selection text then gives the selected files' byte total.
    void invertSelection();
    // Once the list shows an item of this name (after the next fill), it is
    // selected, scrolled into view and its name opened for editing.
    void editWhenListed(const QString& name);
    // Edits the focused item's name in place (F2); the file is renamed on Enter.
    void renameFocused();
    // Both panes exchange their folders.
    static void swapPaths(FilePane& a, FilePane& b);
    // Links the primary and the extra pane: splitter double clicks and
    // Ctrl-drags act on both, "Swap Paths" swaps them, view pop-up choices
    // reach both lists.
    static void link(FilePane& primary, FilePane& extra);

    // Recent folders ("FMMRUList"/"FM2MRUList"), favourites ("FAVMRUList"/
    // "FAV2MRUList") and file masks ("EXTMRUList", used by the primary pane).
    base::RecentList& recentFolders() { return recent_; }
    base::RecentList& favorites() { return favorites_; }
    base::RecentList& recentMasks() { return masks_; }
    void chooseRecentFolder(int index);
    void chooseFavorite(int index);
    void addCurrentToFavorites();
    void removeCurrentFromFavorites();
    // Fill a menu with the list entries (Go and Favorites menus), each acting on choose.
    void fillRecentMenu(QMenu* menu);
    void fillFavoritesMenu(QMenu* menu);
    // Only the list entries, for menus whose fixed commands stay in place.
    void addRecentEntries(QMenu* menu);
    void addFavoriteEntries(QMenu* menu);

    // File mask (primary list only): the box text the mask box should show.
    QString applyMaskText(const QString& boxText);
    QString applyAllFilesMask();
    QString applyRecentMask(int index);
    QString fileMask() const;

    // View options (the window applies each to both panes).
    void setViewStyle(int style);  // 0 large icons, 1 small icons, 2 list, 3 details
    int viewStyle() const;
    void setThumbnails(bool on);
    bool thumbnails() const;
    void setThumbnailSize(int pixels);  // 100, 200 or 300
    int thumbnailSize() const;
    void setShowHidden(bool on);
    bool showHidden() const { return showHidden_; }
    void setShowFolders(bool on);
    bool showFolders() const { return showFolders_; }
    void setExpandOnSelect(bool on);
    bool expandOnSelect() const;
    void setGridLines(bool on);
    bool gridLines() const;
    void setRowSelect(bool on);
    bool rowSelect() const;
    void setRowColor(const QColor& color);
    QColor rowColor() const;
    void setListColor(const QColor& background);
    QColor listColor() const;
    void setListFontColor(const QColor& color);
    QColor listFontColor() const;
    void setListFont(const QFont& font);
    QFont listFont() const;
    void setPathBarVisible(bool on);  // "ShowDrives"
    bool pathBarVisible() const;
    void setStatusBarVisible(bool on);
    bool statusBarVisible() const;
    void setShowFolderSize(bool on);
    bool showFolderSize() const { return selOpts_.folderSize; }
    void setShowSelectedSize(bool on);
    bool showSelectedSize() const { return selOpts_.showSelectedSize; }
    void setShowRealSize(bool on);
    bool showRealSize() const { return selOpts_.realSize; }
    void setShowFileInfo(bool on) { showFileInfo_ = on; }
    bool showFileInfo() const { return showFileInfo_; }
    void setReadOnlyList(bool on) { readOnlyList_ = on; }

    QList<int> columnWidths() const;
    void setColumnWidths(const QList<int>& widths);
    int columnCount() const;
    QString columnCaption(int column) const;
    // Sort: setting column or direction also makes it the remembered one.
    void setSortColumn(int column);
    int sortColumn() const;
    void setSortDescending(bool descending);
    bool sortDescending() const;

    void setTreeWidth(int pixels);
    int treeWidth() const;
    void setSplitterRestorePos(int pixels) { splitterRestore_ = pixels; }
    int splitterRestorePos() const { return splitterRestore_; }

    // Status texts of the three panels, and their updates.
    QString statusText(int panel) const;
    void updateSelectionText();
    void updateListTexts();

    // The list's pop-up; the window may add its own entries. Opening it
    // rebuilds "Sort By".
    QMenu* listPopupMenu() const { return popup_; }
    QMenu* sortByMenu() const { return sortBy_; }
    void rebuildSortByMenu();

    // Where messages go (after a beep); without prompts they are not shown.
    void setPrompts(base::Prompts* prompts) { prompts_ = prompts; }
    // How files are opened; tests replace it.
    std::function<void(const QString& path)> openFile;

    ShellTree* tree() const { return tree_; }
    ShellCombo* pathBar() const { return combo_; }
    ShellList* list() const { return list_; }
    PaneStatusBar* statusBar() const { return status_; }
    PaneSplitter* splitter() const { return splitter_; }
    FileListModel* listModel() const { return model_; }

signals:
    // The tree selected another folder ("" for none).
    void folderChanged(const QString& folder);
    // Primary: the window caption; extra: the caption panel text (with its leading space).
    void captionChanged(const QString& caption);
    void navigationStateChanged();
    void selectionChanged();
    // The list has finished filling and the status texts are updated.
    void listFilled(const QString& folder);
    // The window should recompute the command states (key releases, clicks, fills).
    void commandStatesNeeded();
    void commandRequested(panes::PaneCommand command);
    // F5 released in the primary tree: the drive buttons are rebuilt.
    void drivesRefreshRequested();
    // A view option changed from the pane's own pop-up (the other pane follows).
    void viewStyleChosen(int style);
    void thumbnailsChosen(bool on);
    void thumbnailSizeChosen(int pixels);
    void splitterDoubleClicked();
    void splitterDraggedWithCtrl(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPopup();
    void onTreeFolder(const QString& folder);
    void onListFilled();
    void applyFilter();
    void applySort(SortState s);
    SortState listSort() const;
    void openSelection();
    void tell(const QString& text);
    bool handleListKey(QEvent* event);
    bool handleTreeKey(QEvent* event);
    bool handleComboKey(QEvent* event);
    bool handleListMouse(QObject* watched, QEvent* event);
    bool navigationKey(int key, Qt::KeyboardModifiers mods, bool withUp);
    void setViewChecks();

    PaneRole role_;
    History history_;
    base::RecentList recent_;
    base::RecentList favorites_;
    base::RecentList masks_;
    FileMask mask_;
    SortMemory sortMemory_;
    SelectionOptions selOpts_;
    bool showHidden_ = true;
    bool showFolders_ = true;
    bool showFileInfo_ = false;
    bool readOnlyList_ = false;
    int splitterRestore_ = 226;
    int middlePressX_ = 0;
    QString folder_;
    QString pendingEdit_;
    bool shown_ = false;  // a folder (or the Computer folder) has been shown
    FilePane* partner_ = nullptr;
    base::Prompts* prompts_ = nullptr;

    FileListModel* model_;
    Thumbnailer* thumbnailer_;
    QLabel* caption_ = nullptr;
    ShellTree* tree_;
    ShellCombo* combo_;
    ShellList* list_;
    PaneStatusBar* status_;
    PaneSplitter* splitter_;
    QMenu* popup_;
    QMenu* sortBy_;
    QActionGroup* viewGroup_ = nullptr;
    QAction* thumbAction_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QList<QAction*> thumbSizeActions_;
};

}  // namespace panes
