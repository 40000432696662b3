/*
 * Builds the Quick Launch page and wires it together. Any hook left empty in the context gets a
 * desktop default. The page creates the shortcut list over a LauncherListModel and the tab strip
 * below it, then hands the strip's model and the hooks to QuickLaunchTabs, which carries out the
 * tab commands and points the list at a folder through showFolder. The list's signals come back
 * here: launches go through launch::launch and report errors through prompts, and drops go to the
 * tabs before the model reloads. The toolbar and pop-up actions call into tabs_ or the list.
 */
#include "launch/ui/quicklaunchpage.h"

#include "base/prompts.h"
#include "launch/core/launcher.h"
#include "launch/core/launchtexts.h"
#include "launch/ui/launchericons.h"
#include "launch/ui/launcherlistmodel.h"
#include "launch/ui/launchtabset.h"
#include "launch/ui/shortcutlist.h"
#include "launch/ui/tabnameprompt.h"
#include "tools/ui/hints.h"

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>

namespace launch::ui {

QuickLaunchPage::QuickLaunchPage(Context context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
    setObjectName("QuickLaunchPage");
    // Only empty hooks are filled, so a caller can supply its own; the lambdas capture this, which
    // outlives context_ since both belong to the page.
    if (!context_.askName) context_.askName = [this](const NameRequest& r) { return askTabName(this, r); };
    if (!context_.trashFolder)
        context_.trashFolder = [](const std::string& f) { return QFile::moveToTrash(QString::fromStdString(f)); };
    if (!context_.openUrl) context_.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    if (!context_.beep) context_.beep = [] { QApplication::beep(); };

    model_ = new LauncherListModel({".desktop", ".url"}, this);
    list_ = new ShortcutList(model_, this);
    list_->setObjectName("LinkShellList");
    tools::ui::setHint(list_, "|Quick Launch Area - Create shortcuts to often used programs/files here.");
    list_->setContextMenuPolicy(Qt::CustomContextMenu);

    tabSet_ = new TLaunchTabSet(this);
    tabSet_->setObjectName("QLTabSet");
    tabSet_->setUnselectedColor(palette().color(QPalette::Highlight));
    tabSet_->setSoftTop(true);
    tabSet_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list_, 1);
    layout->addWidget(tabSet_);

    // The hooks are copied after the defaults are filled, so QuickLaunchTabs uses the same
    // functions as the page; showFolder is the one path by which a tab's folder reaches the list's
    // model.
    QuickLaunchTabs::Hooks hooks;
    hooks.askName = context_.askName;
    hooks.trashFolder = context_.trashFolder;
    hooks.beep = context_.beep;
    hooks.showFolder = [this](const std::string& folder) { model_->setFolder(QString::fromStdString(folder)); };
    // context_.prompts is dereferenced here, so the context must carry a Prompts object even in
    // read-only mode.
    tabs_ = std::make_unique<QuickLaunchTabs>(TabFolders(context_.linksFolder.toStdString()), tabSet_->tabs(),
                                              *context_.prompts, hooks);
    buildActions();

    // The byEnter flag is dropped: Enter, a double click and a single click all launch the same
    // way.
    connect(list_, &ShortcutList::launchRequested, this, [this](const QStringList& paths, bool) { launchPaths(paths); });
    connect(list_, &ShortcutList::filesDropped, this, [this](const QStringList& paths) {
        std::vector<std::string> files;
        for (const QString& p : paths) files.push_back(p.toStdString());
        tabs_->dropFiles(files);
        // The model is reloaded after the drop so the list shows the folder's contents as the drop
        // left them.
        model_->reload();
    });
    connect(list_, &QWidget::customContextMenuRequested, this, &QuickLaunchPage::showPopup);

    if (context_.readOnly) {
        // Nothing of the links folder is opened: the list stays empty and off.
        list_->setEnabled(false);
        tabSet_->hide();
        for (QAction* a : toolbarActions()) a->setEnabled(false);
    } else {
        // A writable page starts with the single main tab selected at index 0; refresh() reads the
        // tabs again later.
        tabSet_->tabs().add(kMainTab);
        tabSet_->tabs().setTabIndex(0);
    }
}

QuickLaunchPage::~QuickLaunchPage() = default;

void QuickLaunchPage::buildActions() {
    auto make = [this](const char* name, const char* caption, const char* hint, QIcon icon) {
        auto* a = new QAction(icon, caption, this);
        a->setObjectName(name);
        tools::ui::setHint(a, hint);
        return a;
    };
    refresh_ = make("sbtnQLRefresh", "Refresh", "Refresh|Refresh the view of the Quick Launch Area.",
                    themedIcon("view-refresh", QStyle::SP_BrowserReload));
    newTab_ = make("sbtnQLNewTab", "New Tab", "New Tab|Create a new tab for the Quick Launch Area.",
                   themedIcon("tab-new", QStyle::SP_FileDialogNewFolder));
    largeIcons_ = make("sbtnQLLargeIcons", "Large Icons",
                       "Large Icons|Displays items by using large icons in the Quick Launch Area.",
                       themedIcon("view-list-icons", QStyle::SP_FileDialogContentsView));
    listView_ = make("sbtnQLList", "List", "List|Displays items in a list in the Quick Launch Area.",
                     themedIcon("view-list-text", QStyle::SP_FileDialogListView));
    singleClick_ = make("sbtnQLSingleClick", "Single-Click Launch",
                        "Single-Click Launch|Toggles single-click access for the Quick Launch Area.",
                        themedIcon("input-mouse", QStyle::SP_ArrowForward));
    // The group makes Large Icons and List exclusive; Large Icons starts checked to match the
    // list, which its own constructor puts in large-icon mode.
    auto* views = new QActionGroup(this);
    for (QAction* a : {largeIcons_, listView_}) {
        a->setCheckable(true);
        views->addAction(a);
    }
    largeIcons_->setChecked(true);
    singleClick_->setCheckable(true);

    connect(refresh_, &QAction::triggered, this, &QuickLaunchPage::refresh);
    connect(newTab_, &QAction::triggered, this, [this] { tabs_->newTab(); });
    connect(largeIcons_, &QAction::triggered, this, [this] { list_->setLargeIcons(true); });
    connect(listView_, &QAction::triggered, this, [this] { list_->setLargeIcons(false); });
    // Connected to toggled rather than triggered, so setSingleClickLaunch's setChecked also
    // reaches the list.
    connect(singleClick_, &QAction::toggled, list_, &ShortcutList::setSingleClick);

    popup_ = new QMenu(this);
    popup_->setObjectName("LinksPopupMenu");
    removeTab_ = popup_->addAction("Remove Tab");
    removeTab_->setObjectName("puRemoveTab");
    tools::ui::setHint(removeTab_, "Clears the current tab of all contents and removes the tab.");
    renameTab_ = popup_->addAction("Rename Tab");
    renameTab_->setObjectName("puRenameTab");
    tools::ui::setHint(renameTab_, "Allows you to rename the current tab.");
    connect(removeTab_, &QAction::triggered, this, [this] { tabs_->removeTab(); });
    connect(renameTab_, &QAction::triggered, this, [this] { tabs_->renameTab(); });
    // Both tab commands are enabled or disabled each time the menu opens, so they follow the
    // current tab.
    connect(popup_, &QMenu::aboutToShow, this, [this] {
        removeTab_->setEnabled(tabs_->tabCommandsEnabled());
        renameTab_->setEnabled(tabs_->tabCommandsEnabled());
    });
}

QList<QAction*> QuickLaunchPage::toolbarActions() const {
    return {refresh_, newTab_, largeIcons_, listView_, singleClick_};
}

void QuickLaunchPage::refresh() {
    // A read-only page never opened the links folder, so there is nothing to read again.
    if (!context_.readOnly) tabs_->refresh();
}

void QuickLaunchPage::setLargeIcons(bool on) {
    (on ? largeIcons_ : listView_)->setChecked(true);
    list_->setLargeIcons(on);
}

bool QuickLaunchPage::largeIcons() const { return list_->largeIcons(); }

// Goes through the action so its check mark and the list, reached via toggled, stay in step.
void QuickLaunchPage::setSingleClickLaunch(bool on) { singleClick_->setChecked(on); }

bool QuickLaunchPage::singleClickLaunch() const { return list_->singleClick(); }

void QuickLaunchPage::launchPaths(const QStringList& paths) {
    // Each path is launched on its own: a failing one shows its error and the loop goes on with
    // the next; URLs are passed to the openUrl hook.
    for (const QString& path : paths) {
        try {
            ::launch::launch(path.toStdString(), [this](const std::string& url) {
                context_.openUrl(QString::fromStdString(url));
            });
        } catch (const std::exception& e) {
            context_.prompts->error(texts::kCaption, e.what());
        }
    }
}

void QuickLaunchPage::showPopup(const QPoint& pos) {
    // pos is in viewport coordinates, as indexAt expects; a click on an item gives no menu.
    if (list_->indexAt(pos).isValid()) return;  // the background's menu only
    popup_->popup(list_->viewport()->mapToGlobal(pos));
}

}  // namespace launch::ui
