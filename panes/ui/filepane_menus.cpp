// The list pop-up, its "Sort By" sub-menu and the recent/favourite list menus.
#include "panes/ui/filepane.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/shelllist.h"

#include <QActionGroup>
#include <QMenu>

namespace panes {

namespace {
// Turns a std::string caption from the recent or favourite lists into a QString for a menu entry.
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds the pane's list pop-up once. The primary pane gets View, Thumbnails, Thumbnail Size and
// Sort By, while the extra pane gets Favorites, Go, Sort By and its own commands. The object name
// tells the two pop-ups apart.
void FilePane::buildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName(role_ == PaneRole::Primary ? QStringLiteral("ShellListPopupMenu")
                                                     : QStringLiteral("ExtraPopupMenu"));
    // Created empty here and refilled by rebuildSortByMenu each time the pop-up opens, so its
    // entries follow the current columns and sort column.
    sortBy_ = new QMenu(QStringLiteral("Sort By"), popup_);
    // Adds a pop-up entry connected to a FilePane member or lambda. It returns the action so
    // callers can add a status tip.
    auto addCommand = [this](const QString& caption, auto slot) {
        QAction* a = popup_->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    if (role_ == PaneRole::Primary) {
        viewMenu_ = popup_->addMenu(QStringLiteral("View"));
        // The group makes the four styles exclusive. Each action's data holds its style number
        // 0–3, which setViewChecks compares with viewStyle().
        viewGroup_ = new QActionGroup(this);
        const char* styles[] = {"Large Icons", "Small Icons", "List", "Detail"};
        for (int i = 0; i < 4; ++i) {
            QAction* a = viewMenu_->addAction(QString::fromLatin1(styles[i]));
            a->setCheckable(true);
            a->setData(i);
            viewGroup_->addAction(a);
            // Applies the style to this pane first, then emits viewStyleChosen so listeners such
            // as the window's View menu can follow.
            connect(a, &QAction::triggered, this, [this, i] {
                setViewStyle(i);
                emit viewStyleChosen(i);
            });
        }
        thumbAction_ = popup_->addAction(QStringLiteral("Thumbnails"));
        thumbAction_->setCheckable(true);
        connect(thumbAction_, &QAction::triggered, this, [this](bool on) {
            setThumbnails(on);
            emit thumbnailsChosen(on);
        });
        QMenu* sizes = popup_->addMenu(QStringLiteral("Thumbnail Size"));
        auto* sizeGroup = new QActionGroup(this);
        // Each size action stores its pixel size as data, so setViewChecks can check the one equal
        // to thumbnailSize().
        for (int px : {100, 200, 300}) {
            QAction* a = sizes->addAction(QStringLiteral("%1x%1").arg(px));
            a->setCheckable(true);
            a->setData(px);
            sizeGroup->addAction(a);
            thumbSizeActions_.append(a);
            connect(a, &QAction::triggered, this, [this, px] {
                setThumbnailSize(px);
                emit thumbnailSizeChosen(px);
            });
        }
        popup_->addMenu(sortBy_);
    } else {
        QMenu* fav = popup_->addMenu(QStringLiteral("Favorites"));
        // Filled on aboutToShow, so the menu shows the favourites as they are at the moment it
        // opens.
        connect(fav, &QMenu::aboutToShow, this, [this, fav] { fillFavoritesMenu(fav); });
        QMenu* go = popup_->addMenu(QStringLiteral("Go"));
        connect(go, &QMenu::aboutToShow, this, [this, go] {
            // The menu is cleared before refilling, because fillRecentMenu only appends; without
            // this, entries would pile up on every opening.
            go->clear();
            go->addAction(QStringLiteral("Back"), this, &FilePane::back)->setEnabled(canGoBack());
            go->addAction(QStringLiteral("Forward"), this, &FilePane::forward)->setEnabled(canGoForward());
            go->addAction(QStringLiteral("Up One Level"), this, &FilePane::up)->setEnabled(canGoUp());
            go->addSeparator();
            fillRecentMenu(go);
        });
        popup_->addMenu(sortBy_);
    }
    popup_->addSeparator();
    // The primary list's other entries are the window's commands, added by the window.
    if (role_ == PaneRole::Extra) {
        // The shortcut texts are only padding in the caption; these actions bind no keys.
        addCommand(QStringLiteral("Refresh               F5"), &FilePane::refresh);
        addCommand(QStringLiteral("Collapse All          F6"), &FilePane::collapseAll);
        addCommand(QStringLiteral("Select All             Ctrl+A"), &FilePane::selectAll);
        addCommand(QStringLiteral("Swap Paths"), [this] {
            // If partner_ is null, Swap Paths does nothing.
            if (partner_) swapPaths(*this, *partner_);
        })->setStatusTip(QStringLiteral("Allows you to swap the paths of the file managers."));
    }

    // Before each showing, Sort By is rebuilt and View is disabled while thumbnails are on, since
    // ShellList then always shows the thumbnail grid. commandStatesNeeded lets the window update
    // the state of the entries it added.
    connect(popup_, &QMenu::aboutToShow, this, [this] {
        rebuildSortByMenu();
        if (viewMenu_) viewMenu_->setEnabled(!thumbnails());
        emit commandStatesNeeded();
    });
    // Sets the first check marks from the pane's current view style, thumbnail flag and size.
    setViewChecks();
}

void FilePane::rebuildSortByMenu() {
    sortBy_->clear();
    // Each rebuild makes a fresh exclusive group parented to the sub-menu. Only the entry for
    // sortColumn() starts checked.
    auto* group = new QActionGroup(sortBy_);
    const int current = sortColumn();
    for (int c = 0; c < columnCount(); ++c) {
        QAction* a = sortBy_->addAction(columnCaption(c));
        a->setCheckable(true);
        a->setChecked(c == current);
        group->addAction(a);
        // The new sort comes from sortMemory_, given the current listSort() and the chosen column,
        // and is then applied.
        connect(a, &QAction::triggered, this, [this, c] { applySort(sortMemory_.sortByChosen(listSort(), c)); });
    }
}

// The View actions, thumbnail action and View menu exist only for the primary pane, hence the null
// checks. thumbSizeActions_ is empty for the extra pane, so its loop does nothing there.
void FilePane::setViewChecks() {
    if (viewGroup_) {
        for (QAction* a : viewGroup_->actions()) a->setChecked(a->data().toInt() == viewStyle());
    }
    if (thumbAction_) thumbAction_->setChecked(thumbnails());
    if (viewMenu_) viewMenu_->setEnabled(!thumbnails());
    for (QAction* a : thumbSizeActions_) a->setChecked(a->data().toInt() == thumbnailSize());
}

void FilePane::addRecentEntries(QMenu* menu) {
    // Each entry captures its index, so choosing it calls chooseRecentFolder with its position in
    // the captions as they were when the menu was built.
    const auto captions = recent_.menuCaptions();
    for (size_t i = 0; i < captions.size(); ++i)
        menu->addAction(qs(captions[i]), this, [this, i] { chooseRecentFolder(int(i)); });
}

void FilePane::addFavoriteEntries(QMenu* menu) {
    const auto captions = favorites_.menuCaptions();
    for (size_t i = 0; i < captions.size(); ++i)
        menu->addAction(qs(captions[i]), this, [this, i] { chooseFavorite(int(i)); });
}

// Only appends the recent folders, a separator and Clear List; the caller must clear the menu
// first, as the Go menu does.
void FilePane::fillRecentMenu(QMenu* menu) {
    addRecentEntries(menu);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Clear List"), this, [this] { recent_.clear(); })
        ->setStatusTip(QStringLiteral("Clear the recent list of all folders."));
}

void FilePane::fillFavoritesMenu(QMenu* menu) {
    // Rebuilt from scratch on every opening: Add Current Folder, the favourites, then Remove
    // Current Folder and Clear List.
    menu->clear();
    menu->addAction(QStringLiteral("Add Current Folder"), this, &FilePane::addCurrentToFavorites)
        ->setStatusTip(QStringLiteral("Add the current folder to the favorites list."));
    menu->addSeparator();
    addFavoriteEntries(menu);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Remove Current Folder"), this, &FilePane::removeCurrentFromFavorites)
        ->setStatusTip(QStringLiteral("Remove the current folder from the favorites list."));
    menu->addAction(QStringLiteral("Clear List"), this, [this] { favorites_.clear(); })
        ->setStatusTip(QStringLiteral("Clear the favorite list of all folders."));
}

}  // namespace panes
