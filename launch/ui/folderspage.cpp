/*
 * FoldersPage connects a LauncherListModel, which lists the ".desktop" files of the context's
 * folders folder, to a ShortcutList, and adds a popup menu that switches between large icons and a
 * list. A launch request from the list resolves each shortcut to its folder with shortcutFolder
 * and passes that folder to showInPrimaryPane. Files dropped on the list become shortcuts through
 * createShortcut, and then the model is read again. An event filter on the list turns a released
 * F6 into collapseAllPrimary. In read-only mode the list is disabled and no folder is set, so the
 * model stays empty.
 */
#include "launch/ui/folderspage.h"

#include "base/errors.h"
#include "base/prompts.h"
#include "launch/core/launchtexts.h"
#include "launch/core/shortcuts.h"
#include "launch/ui/launcherlistmodel.h"
#include "launch/ui/shortcutlist.h"
#include "tools/ui/hints.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace launch::ui {

FoldersPage::FoldersPage(Context context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
    setObjectName("FoldersPage");
    // Only names ending in .desktop are listed; the model and the list are children of the page,
    // so Qt deletes them with it.
    model_ = new LauncherListModel({".desktop"}, this);
    list_ = new ShortcutList(model_, this);
    list_->setObjectName("FoldersShellList");
    tools::ui::setHint(list_, "|Drag-n-drop folders here for quick access.");
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The page watches the list's own events so that eventFilter can catch F6 before the list
    // handles it.
    list_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);

    popup_ = new QMenu(this);
    popup_->setObjectName("FoldersPopupMenu");
    largeIcons_ = popup_->addAction("Large Icons");
    largeIcons_->setObjectName("puFoldersLargeIcons");
    tools::ui::setHint(largeIcons_, "Displays folders as large icons.");
    listView_ = popup_->addAction("List");
    listView_->setObjectName("puFoldersList");
    tools::ui::setHint(listView_, "Display folders in a list.");
    // The group makes the two checkable actions exclusive: checking one unchecks the other.
    auto* views = new QActionGroup(this);
    for (QAction* a : {largeIcons_, listView_}) {
        a->setCheckable(true);
        views->addAction(a);
    }
    largeIcons_->setChecked(true);
    connect(largeIcons_, &QAction::triggered, this, [this] { list_->setLargeIcons(true); });
    connect(listView_, &QAction::triggered, this, [this] { list_->setLargeIcons(false); });
    // The position arrives in the list's viewport coordinates, so it is mapped through the
    // viewport to place the menu on screen.
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(list_->viewport()->mapToGlobal(pos)); });

    connect(list_, &ShortcutList::launchRequested, this, [this](const QStringList& paths, bool byEnter) {
        // An Enter launch opens only the first selected path; mid(0, 1) of an empty list is empty,
        // so nothing opens.
        open(byEnter ? paths.mid(0, 1) : paths);
    });
    connect(list_, &ShortcutList::filesDropped, this, &FoldersPage::makeShortcuts);

    if (context_.readOnly) list_->setEnabled(false);
    else openFolder();
}

void FoldersPage::openFolder() {
    if (!context_.readOnly) model_->setFolder(context_.foldersFolder);
}

void FoldersPage::setLargeIcons(bool on) {
    (on ? largeIcons_ : listView_)->setChecked(true);
    list_->setLargeIcons(on);
}

bool FoldersPage::largeIcons() const { return list_->largeIcons(); }

void FoldersPage::open(const QStringList& shortcuts) {
    // In list order: with several, the last one stays shown.
    for (const QString& shortcut : shortcuts)
        if (const auto folder = shortcutFolder(shortcut.toStdString()); folder && context_.showInPrimaryPane)
            context_.showInPrimaryPane(QString::fromStdString(*folder));
}

void FoldersPage::makeShortcuts(const QStringList& paths) {
    for (const QString& path : paths) {
        try {
            createShortcut(path.toStdString(), context_.foldersFolder.toStdString());
        } catch (const base::IoError& e) {
            if (context_.prompts) context_.prompts->error(texts::kCaption, e.what());
            // The first failure stops the loop, so later paths are not tried; without prompts the
            // error passes silently.
            break;
        }
    }
    // The reload runs after a failure too, so the shortcuts created before it still appear.
    model_->reload();
}

bool FoldersPage::eventFilter(QObject* watched, QEvent* event) {
    // This acts on key release, not press, and returning true keeps the release from reaching the
    // list; every other event goes to the base class.
    if (watched == list_ && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F6 && context_.collapseAllPrimary) {
        context_.collapseAllPrimary();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace launch::ui
