// The two file panes inside the main window: their toolbars, their commands
// and their share of the settings.
#include "app/ui/dockarea.h"
#include "app/ui/hints.h"
#include "app/ui/main.h"
#include "app/ui/actionregistry.h"
#include "app/ui/maintoolbars.h"
#include "app/ui/storedcolor.h"
#include "app/ui/trayminimizer.h"
#include "launch/ui/folderspage.h"
#include "launch/ui/quicklaunchpage.h"
#include "launch/ui/shortcutlist.h"
#include "panes/ui/drivebar.h"
#include "panes/ui/favoritesbar.h"
#include "panes/ui/filecommands.h"
#include "panes/ui/filemaskbox.h"
#include "panes/core/foldersize.h"
#include "panes/ui/fileinfotips.h"
#include "panes/ui/filepane.h"
#include "panes/ui/panecommands.h"
#include "search/ui/findfilepage.h"
#include "tools/ui/filetools.h"
#include "tools/ui/toolhost.h"
#include "tools/ui/folderbrowse.h"

#include <QAction>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStorageInfo>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Must run after buildPages, which creates extra_ and findFilePage_ used here.
void TfrmMain::buildPanes() {
    primary_ = new panes::FilePane(panes::PaneRole::Primary, PrimaryPaneHost);
    PrimaryPaneHost->layout()->addWidget(primary_);
    panes::FilePane::link(*primary_, *extra_);
    primary_->setPrompts(prompts_);
    extra_->setPrompts(prompts_);
    // Owned by their panes; they answer only while a pane's "File Info" option is on.
    new panes::FileInfoTips(*primary_, panes::TipPane::Primary);
    new panes::FileInfoTips(*extra_, panes::TipPane::Extra);

    connect(primary_, &panes::FilePane::captionChanged, this, [this](const QString& caption) {
        setWindowTitle(caption);
        // tray_ is created near the end of the constructor, so captions that arrive before then
        // only set the title.
        if (tray_) tray_->setToolTip(caption);
    });
    // Keeps Find File's location on the primary pane's folder.
    connect(primary_, &panes::FilePane::folderChanged, findFilePage_, &search::ui::FindFilePage::setLookIn);
    for (panes::FilePane* pane : {primary_, extra_}) {
        connect(pane, &panes::FilePane::navigationStateChanged, this, &TfrmMain::updateCommandStates);
        connect(pane, &panes::FilePane::commandStatesNeeded, this, &TfrmMain::updateCommandStates);
        // The list's own file keys act on the pane that has them; the rest are the window's commands.
        connect(pane, &panes::FilePane::commandRequested, this, [this, pane](panes::PaneCommand c) {
            // fileCommands_ is null until registerPaneCommands runs. Until then, and for keys it
            // does not handle, the key is mapped to a window command.
            if (fileCommands_ && fileCommands_->handlePaneKey(*pane, c)) return;
            // A pane command with no window command is dropped.
            if (auto id = panes::commandFor(c)) runCommand(*id);
        });
    }

    // The pane widgets that live on the window's toolbars.
    app::ui::OrvoToolbar* favBar = toolbars_->toolbar("FavoritesToolBar");
    favorites_ = new panes::FavoritesBar(QString::fromStdString(locations_.dataRoot), favBar);
    favBar->addWidget(favorites_);
    favorites_->setPrompts(prompts_);
    favorites_->acceptDropsOn(favBar);
    connect(favorites_, &panes::FavoritesBar::favoriteChosen, primary_, &panes::FilePane::navigate);
    // Favourite buttons 1 to 5 join toolbarWidgets_, so the language file can name them.
    for (int i = 1; i <= 5; ++i) toolbarWidgets_.push_back(favorites_->button(i));

    app::ui::OrvoToolbar* maskBar = toolbars_->toolbar("FileMaskToolbar");
    maskBox_ = new panes::FileMaskBox(primary_, maskBar);
    maskBar->addWidget(maskBox_);
    // Only the mask box's edit joins the translatable list.
    toolbarWidgets_.push_back(maskBox_->edit());

    app::ui::OrvoToolbar* driveToolbar = toolbars_->toolbar("DrivesToolbar");
    drives_ = new panes::DriveBar(driveToolbar);
    driveToolbar->addWidget(drives_);
    connect(drives_, &panes::DriveBar::driveClicked, primary_, &panes::FilePane::navigate);
    // The pane can ask for the drive list to be rebuilt.
    connect(primary_, &panes::FilePane::drivesRefreshRequested, drives_, &panes::DriveBar::rebuild);

}

// Example: for actions [A, start, old1, old2, separator, B], start is 1. The loop removes old1 and
// old2 and stops at index 4, and the new entries go in before that separator. With no separator
// after start, they are appended at the end.
void TfrmMain::refillListMenu(QMenu* menu, const char* startSeparator, bool favorites) {
    // Entries sit between the named separator and the next one.
    const auto items = menu->actions();
    int start = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->objectName() == startSeparator) start = i;
    // A menu without the named separator is left untouched.
    if (start < 0) return;
    int end = start + 1;
    for (; end < items.size() && !items[end]->isSeparator(); ++end) {
        menu->removeAction(items[end]);
        // deleteLater rather than delete, because this runs from aboutToShow while the menu is in
        // use.
        items[end]->deleteLater();
    }
    // The stack menu only collects the pane's entries. Each one is re-parented to the real menu
    // before the scratch menu is destroyed, so they survive it.
    QMenu scratch;
    if (favorites) primary_->addFavoriteEntries(&scratch);
    else primary_->addRecentEntries(&scratch);
    // New entries go before the closing separator (the old ones are gone).
    QAction* before = end < items.size() ? items[end] : nullptr;
    for (QAction* a : scratch.actions()) {
        a->setParent(menu);
        scratch.removeAction(a);
        menu->insertAction(before, a);
    }
}

void TfrmMain::registerPaneCommands() {
    using C = base::Command;
    // This needs favorites_, which buildPanes creates, so it must run after it.
    fileCommands_ = panes::registerCommands(
        *commands_, {*primary_, *extra_, *favorites_},
        {*prompts_, this, [this]() -> tools::browse::FolderAsker* { return browse_; }});
    connect(fileCommands_, &panes::FileCommands::volumesChanged, drives_, &panes::DriveBar::rebuild);
    connect(fileCommands_, &panes::FileCommands::jobEnded, this, &TfrmMain::updateCommandStates);
    // Favourites and recent folders are listed in their menus when these open.
    QMenu* favMenu = commands_->menu(base::MenuId::Favorites);
    // The favourites are rebuilt each time the menu opens, so the list is never stale.
    connect(favMenu, &QMenu::aboutToShow, this, [this, favMenu] { refillListMenu(favMenu, "menuFavoritesListStart", true); });
    QMenu* goMenu = commands_->menu(base::MenuId::Go);
    connect(goMenu, &QMenu::aboutToShow, this, [this, goMenu] { refillListMenu(goMenu, "menuRecentFoldersStart", false); });
    commands_->handle(C::Font, [this] {
        bool ok = false;
        // Cancelling leaves the settings as they were.
        const QFont f = QFontDialog::getFont(&ok, primary_->font(), this, QString(), QFontDialog::DontUseNativeDialog);
        if (!ok) return;
        panes::PaneSettings& look = settings_.filePanes;
        look.fontName = f.family().toStdString();
        look.fontSize = f.pointSize();
        // Bold and italic map to four styles; for example, bold with italic gives BoldItalic.
        look.fontStyle = f.bold() ? (f.italic() ? app::FontStyle::BoldItalic : app::FontStyle::Bold)
                                       : (f.italic() ? app::FontStyle::Italic : app::FontStyle::None);
        applyPaneLook();
    });
    // target is a reference into settings_.filePanes, so a choice is stored there before the look
    // is applied.
    auto pickColor = [this](app::StoredColor& target) {
        const QColor c = QColorDialog::getColor(app::ui::toQColor(target, palette()), this, QString(),
                                                QColorDialog::DontUseNativeDialog);
        // An invalid colour means the dialog was cancelled.
        if (!c.isValid()) return;
        target = app::ui::fromQColor(c);
        applyPaneLook();
    };
    commands_->handle(C::FontColor, [this, pickColor] { pickColor(settings_.filePanes.fontColor); });
    commands_->handle(C::RowColor, [this, pickColor] { pickColor(settings_.filePanes.rowColor); });
    commands_->handle(C::BackgroundColor, [this, pickColor] { pickColor(settings_.filePanes.color); });
}

// One set of colours and one font goes to both panes, the Find File list, and the Quick Launch and
// Folders lists.
void TfrmMain::applyPaneLook() {
    const panes::PaneSettings& look = settings_.filePanes;
    const QColor background = app::ui::toQColor(look.color, palette());
    const QColor text = app::ui::toQColor(look.fontColor, palette());
    const QColor row = app::ui::toQColor(look.rowColor, palette());
    const QFont font = app::ui::toQFont(look.fontName, look.fontSize, look.fontStyle);
    for (panes::FilePane* pane : {primary_, extra_}) {
        pane->setListColor(background);
        pane->setListFontColor(text);
        pane->setListFont(font);
        pane->setRowColor(row);
    }
    findFilePage_->setListAppearance({background, text, row, font, look.gridLines, look.rowSelect});
    for (launch::ui::ShortcutList* list : {quickLaunch_->list(), folders_->list()})
        list->setAppearance(background, text, font);
}

void TfrmMain::applyPaneSettings() {
    const panes::PaneSettings& s = settings_.filePanes;
    const int winState = settings_.window.winState;
    // A winState of 1 takes maxTreeWidth. A winState of 2 leaves the tree width of both panes as
    // it is.
    const int treeWidth = winState == 1 ? s.maxTreeWidth : s.treeWidth;
    using C = base::Command;
    // ShowFolders is always checked on restore; every other toggle follows its stored setting.
    const struct { C command; bool on; } toggles[] = {
        {C::PathBar, s.showDrives},        {C::ShowSelectedSize, s.showSelectedSize},
        {C::RealFileSize, s.showRealSize}, {C::FolderSize, s.showFolderSize},
        {C::ShowFolders, true},            {C::Gridlines, s.gridLines},
        {C::FileInfo, s.showFileInfo},     {C::StatusBar, s.statusBar},
        {C::RowSelect, s.rowSelect},       {C::ExpandOnSelect, s.expand},
        {C::HiddenSystem, s.showHidden},
    };
    for (const auto& t : toggles) commands_->setChecked(t.command, t.on);
    // Runs after the checks are set, so the panes take their options from them.
    panes::applyViewOptions(*commands_, {*primary_, *extra_, *favorites_});
    for (panes::FilePane* pane : {primary_, extra_}) {
        if (winState != 2) pane->setTreeWidth(treeWidth);
        pane->setSplitterRestorePos(s.splitterRestorePos);
        // A listView with no value keeps each pane's current view style.
        if (s.listView) pane->setViewStyle(*s.listView);
        pane->setThumbnails(s.thumbnails);
        pane->setColumnWidths(QList<int>(s.columnWidths.begin(), s.columnWidths.end()));
    }
    panes::syncViewStyleChecks(*commands_, *primary_);
    applyPaneLook();
    // Hints 1 to 5 come from fav[0] to fav[4].
    for (int i = 0; i < 5; ++i) favorites_->setHint(i + 1, QString::fromStdString(s.fav[size_t(i)]));

    // A remembered folder that is gone gives the root of the executable's drive;
    // so does read-only mode, whatever was remembered.
    QString driveRoot = QStorageInfo(QString::fromStdString(locations_.executablePath)).rootPath();
    // If QStorageInfo gives no root path, "/" is used.
    if (driveRoot.isEmpty()) driveRoot = "/";
    auto startFolder = [&](const std::string& remembered) {
        const QString f = QString::fromStdString(remembered);
        // Example: a remembered folder that no longer exists, or any folder in read-only mode,
        // gives driveRoot instead.
        return !locations_.readOnlyMode && !f.isEmpty() && QFileInfo(f).isDir() ? f : driveRoot;
    };
    primary_->navigate(startFolder(s.lastFolder));
    extra_->navigate(startFolder(s.extraLastFolder));
    primary_->setSortColumn(s.column);
    extra_->setSortColumn(s.columnExtra);
    primary_->setSortDescending(s.sortOrder);
    extra_->setSortDescending(s.sortOrderExtra);
}

// Apart from the sort settings and the last folders, every value is read from the primary pane
// alone.
void TfrmMain::collectPaneSettings() {
    panes::PaneSettings& s = settings_.filePanes;
    s.treeWidth = primary_->treeWidth();
    s.rowSelect = primary_->rowSelect();
    s.gridLines = primary_->gridLines();
    s.statusBar = primary_->statusBarVisible();
    s.expand = primary_->expandOnSelect();
    s.showDrives = primary_->pathBarVisible();
    s.showHidden = primary_->showHidden();
    s.showFileInfo = primary_->showFileInfo();
    s.showFolderSize = primary_->showFolderSize();
    s.showSelectedSize = primary_->showSelectedSize();
    s.showRealSize = primary_->showRealSize();
    s.splitterRestorePos = primary_->splitterRestorePos();
    s.column = primary_->sortColumn();
    s.columnExtra = extra_->sortColumn();
    s.sortOrder = primary_->sortDescending();
    s.sortOrderExtra = extra_->sortDescending();
    s.listView = primary_->viewStyle();
    s.thumbnails = primary_->thumbnails();
    const QList<int> widths = primary_->columnWidths();
    s.columnWidths.assign(widths.begin(), widths.end());
    // The hints of buttons 1 to 5 go to fav[0] to fav[4], mirroring applyPaneSettings.
    for (int i = 0; i < 5; ++i) s.fav[size_t(i)] = favorites_->hint(i + 1).toStdString();
    s.lastFolder = primary_->currentFolder().toStdString();
    s.extraLastFolder = extra_->currentFolder().toStdString();
}

void TfrmMain::addExtraPaneNewEntries(tools::ui::FileTools& tools) {
    QMenu* popup = extra_->listPopupMenu();
    auto* menu = new QMenu(QStringLiteral("New"), popup);
    menu->setObjectName(QStringLiteral("puNew2"));
    QAction* folders = menu->addAction(QStringLiteral("Multiple Folders..."));
    folders->setObjectName(QStringLiteral("menuMultipleFolders2"));
    app::ui::setHint(folders, QStringLiteral("Allows you to create nested folders on the current path."));
    QAction* textFile = menu->addAction(QStringLiteral("Text File"));
    textFile->setObjectName(QStringLiteral("puNewTextFile2"));
    app::ui::setHint(textFile, QStringLiteral("Allows you to create a new, blank text file."));
    // Both actions run their tool on the extra pane, never on the primary one.
    connect(folders, &QAction::triggered, this, [&tools] { tools.multipleFolders(tools::ToolPane::Extra); });
    connect(textFile, &QAction::triggered, this, [&tools] { tools.newTextFile(tools::ToolPane::Extra); });
    const QList<QAction*> existing = popup->actions();
    // The submenu goes in at the top of the pop-up, or is appended if the pop-up is empty.
    popup->insertMenu(existing.isEmpty() ? nullptr : existing.front(), menu);
    // Both need a folder of the file system in the extra pane.
    connect(popup, &QMenu::aboutToShow, this, [this, menu] {
        // Checked each time the pop-up opens: the submenu is disabled unless the extra pane shows
        // an existing folder.
        menu->setEnabled(panes::isExistingFolder(extra_->currentFolder().toStdString()));
    });
}
