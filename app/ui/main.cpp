#include "app/ui/main.h"

#include "app/ui/aboutbox.h"
#include "app/ui/dockarea.h"
#include "app/ui/hints.h"
#include "app/ui/inilang.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/mainactions.h"
#include "app/ui/maintoolbars.h"
#include "app/ui/qtprompts.h"
#include "app/ui/storedcolor.h"
#include "app/ui/trayminimizer.h"
#include "panes/ui/drivebar.h"
#include "panes/ui/filepane.h"
#include "base/posixio.h"
#include "search/ui/findfilepage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct PageDef {
    const char* name;
    const char* caption;
};
// The six pages in their designed order.
constexpr PageDef kPages[] = {
    {"TabSheetQL", "Quick Launch"},    {"TabSheetTE", "Text Editor"}, {"TabSheetFMExtra", "FM Extra"},
    {"TabSheetFindFile", "Find File"}, {"TabSheetFolders", "Folders"}, {"TabSheetHexView", "Hex Viewer"},
};

// Commands whose work comes with other parts of the program; present, routed,
// and kept disabled until then.
constexpr const char* kPlaceholderCommands[] = {
    "menuZip", "menuMakeEXE", "menuUnzip", "menuUnPackWithout", "menuUnpackWith", "menuTextEditor",
    "menuSetFileDateTime", "menuSaveToFile", "menuDelete", "menuWipeFile", "menuCut", "menuCopy",
    "menuCopyToFolder", "menuPaste", "menuCopyNameAsText", "menuCopyPathAsText",
    "menuInvertSelection", "menuNewFolder", "menuMultipleFolders", "menuNewTextFile",
    "menuMapNetworkDrive", "menuDisconnectNetworkDrive", "menuOpenConsole",
    "menuEmptyRecycleBin",
};

constexpr int kHintDurationMs = 20000;

}  // namespace

TfrmMain::TfrmMain(app::Locations locations, app::CommandLine commandLine, QWidget* parent, base::Prompts* prompts)
    : QMainWindow(parent), locations_(std::move(locations)), commandLine_(std::move(commandLine)), prompts_(prompts) {
    if (!prompts_) {
        ownPrompts_ = std::make_unique<app::ui::QtPrompts>(this);
        prompts_ = ownPrompts_.get();
    }
    setObjectName("frmMain");
    setWindowTitle("Orvo");
    app::ui::installFontSubstitutions();
    actions_ = new app::ui::MainActions(this);
    toolbars_ = new app::ui::MainToolbars(this, *actions_);
    buildLayout();
    buildPages();
    buildPanes();
    buildRecentListOrder();
    buildHandlers();
    buildKeys();

    // Collapsed until the settings say otherwise.
    LaunchSplitter->collapse();

    if (language_.loadFromFolder(locations_.dataRoot))
        app::ui::applyLanguage(language_, this, actions_->components());
    if (!locations_.readOnlyMode) createDataFolders();
    // A missing file simply gives every default; one that cannot be read is
    // not saved over, which the user hears of once, now.
    const base::posixio::ReadResult read = ini_.load(locations_.settingsFile);
    if (read.failed() && !locations_.readOnlyMode)
        prompts_->warning("Orvo", "The settings could not be read from\n" + locations_.settingsFile + "\n\n" +
                                      read.reason + "\n\nThey will not be saved, so that the file stays as it is.");
    restoreSettings();
    if (locations_.readOnlyMode) applyReadOnlyRestrictions();
    openCommandLinePaths();

    findFilePage_->resetPickers();
    findFilePage_->setLookIn(primaryFolder());
    if (toolbars_->toolbar("DrivesToolbar")->isShown()) drives_->rebuild();

    tray_ = new app::ui::TrayMinimizer(this);
    tray_->setEnabled(actions_->action("menuMinimizeToTray")->isChecked());
    updateCommandStates();
    app::ui::setToolTipDurationRecursive(this, kHintDurationMs);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildRecentListOrder() {
    recentLists_ = {&editorRecent_, &primary_->recentFolders(), &primary_->favorites(), &extra_->favorites(),
                    &extra_->recentFolders(), &primary_->recentMasks(), &browseRecent_};
}

base::RecentList& TfrmMain::recentList(const std::string& section) {
    for (base::RecentList* list : recentLists_)
        if (list->section() == section) return *list;
    throw std::out_of_range("no recent list " + section);
}

void TfrmMain::buildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LaunchSplitter = new app::ui::LaunchSplitter(central);

    // File manager area: top dock, the pane between its side docks, bottom dock.
    FMArea = new QWidget(LaunchSplitter);
    FMArea->setObjectName("FMArea");
    FMArea->setMinimumHeight(120);
    toolbars_->createDocks(FMArea);
    auto* fmLayout = new QVBoxLayout(FMArea);
    fmLayout->setContentsMargins(0, 0, 0, 0);
    fmLayout->setSpacing(0);
    fmLayout->addWidget(toolbars_->dock("FMTopDock"));
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(toolbars_->dock("FMTreeLeftDock"));
    PrimaryPaneHost = new QWidget(FMArea);
    PrimaryPaneHost->setObjectName("PrimaryPaneHost");
    new QVBoxLayout(PrimaryPaneHost);
    PrimaryPaneHost->layout()->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(PrimaryPaneHost, 1);
    middle->addWidget(toolbars_->dock("FMListLeftDock"));
    middle->addWidget(toolbars_->dock("FMListRightDock"));
    fmLayout->addLayout(middle, 1);
    fmLayout->addWidget(toolbars_->dock("FMBottomDock"));

    PageControl1 = new QTabWidget(LaunchSplitter);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setMinimumHeight(0);
    // Pages are reordered by dragging a tab onto another.
    PageControl1->tabBar()->setMovable(true);
    for (const PageDef& p : kPages) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(p.name);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(page, p.caption);
        actions_->registerComponent(page);
    }
    auto pageLayout = [this](const char* page) { return static_cast<QVBoxLayout*>(PageControl1->findChild<QWidget*>(page)->layout()); };
    pageLayout("TabSheetQL")->addWidget(toolbars_->dock("QLTopDock"));
    pageLayout("TabSheetQL")->addStretch(1);
    pageLayout("TabSheetTE")->addWidget(toolbars_->dock("TETopDock"));
    pageLayout("TabSheetTE")->addStretch(1);
    pageLayout("TabSheetTE")->addWidget(toolbars_->dock("TEBottomDock"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMain::pageChanged);

    LaunchSplitter->addWidget(FMArea);
    LaunchSplitter->addWidget(PageControl1);
    connect(LaunchSplitter, &app::ui::LaunchSplitter::stateChanged, this, &TfrmMain::launchSplitterChanged);
    layout->addWidget(LaunchSplitter);
    setCentralWidget(central);

    auto* menuBar = new QMenuBar;
    menuBar->setObjectName("FMMenu");
    actions_->buildMenuBar(menuBar);
    for (const char* name : kPlaceholderCommands) actions_->markPlaceholder(name);
    toolbars_->createToolbars(menuBar);
    // Opening a menu first brings the command states up to date.
    for (const char* m : {"menuFile", "menuEdit", "menuNew", "menuGo", "menuView", "menuHelp"})
        connect(actions_->menu(m), &QMenu::aboutToShow, this, &TfrmMain::updateCommandStates);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName("StatusPanel0");
    bar->addWidget(StatusPanel0, 1);
    setStatusBar(bar);
}

void TfrmMain::buildHandlers() {
    handlers_["menuExit"] = [this] { close(); };
    handlers_["menuMinimizeToTray"] = [this] { tray_->setEnabled(actions_->action("menuMinimizeToTray")->isChecked()); };
    handlers_["menuSaveSettings"] = [this] {
        if (!locations_.readOnlyMode) saveSettings();
    };
    handlers_["menuOpenCloseSplitter"] = [this] { menuOpenCloseSplitterClick(); };
    handlers_["menuAutoHide"] = [this] { menuAutoHideClick(); };
    handlers_["menuFindFile"] = [this] { menuFindFileClick(); };
    handlers_["menuAbout"] = [this] {
        TfrmAbout about(this);
        about.exec();
    };
    for (const QString& command : {"menuTBEdit", "menuTBFavorites", "menuTBDrop", "menuTBActions", "menuTBZipOptions",
                                   "menuTBNavigation", "menuTBViews", "menuTBFileMask", "menuTBDrive"}) {
        handlers_[command] = [this, command] {
            const bool on = actions_->action(command)->isChecked();
            toolbars_->setShown(app::ui::MainToolbars::toolbarForToggle(command), on);
            // Showing the Drive toolbar lists the volumes as they are now.
            if (on && command == "menuTBDrive") drives_->rebuild();
        };
    }
    buildPaneHandlers();
    connect(actions_, &app::ui::MainActions::triggered, this, &TfrmMain::runCommand);
}

void TfrmMain::runCommand(const QString& name) {
    QAction* a = actions_->action(name);
    if (a && !a->isEnabled()) return;
    if (auto h = handlers_.value(name)) h();
    else QApplication::beep();
}

void TfrmMain::buildKeys() {
    // Window-level keys, seen before the focused control.
    struct Key { QKeySequence keys; const char* command; };
    const Key keys[] = {
        {QKeySequence(Qt::Key_F7), "menuOpenCloseSplitter"}, {QKeySequence(Qt::Key_F8), "menuAutoHide"},
        {QKeySequence(Qt::Key_F9), "menuFindFile"},          {QKeySequence("Shift+Ctrl+D"), "menuOpenConsole"},
        {QKeySequence("Ctrl+1"), "actFav1"}, {QKeySequence("Ctrl+2"), "actFav2"}, {QKeySequence("Ctrl+3"), "actFav3"},
        {QKeySequence("Ctrl+4"), "actFav4"}, {QKeySequence("Ctrl+5"), "actFav5"},
    };
    for (const Key& k : keys) {
        auto* s = new QShortcut(k.keys, this);
        s->setContext(Qt::WindowShortcut);
        const QString command = k.command;
        connect(s, &QShortcut::activated, this, [this, command] {
            QAction* a = actions_->action(command);
            // A check item is toggled by its key as by its menu entry.
            if (a && a->isCheckable() && a->isEnabled()) a->toggle();
            runCommand(command);
        });
    }
}

void TfrmMain::updateCommandStates() {
    actions_->action("menuSaveSettings")->setEnabled(!locations_.readOnlyMode);
    if (primary_) {
        actions_->action("menuBack")->setEnabled(primary_->canGoBack());
        actions_->action("menuForward")->setEnabled(primary_->canGoForward());
        actions_->action("menuUpOneLevel")->setEnabled(primary_->canGoUp());
    }
    for (const char* name : kPlaceholderCommands)
        if (QAction* a = actions_->action(name)) a->setEnabled(false);
}

void TfrmMain::createDataFolders() {
    // Failures are not reported: the lists over these folders then show nothing.
    base::posixio::makePath(locations_.linksFolder);
    base::posixio::makePath(locations_.foldersFolder);
}

void TfrmMain::applyReadOnlyRestrictions() {
    actions_->action("menuSaveSettings")->setEnabled(false);
    toolbars_->setShown("QLToolbar", false);
}

void TfrmMain::openCommandLinePaths() {
    for (const std::string& arg : commandLine_.args()) {
        const QFileInfo info(QString::fromStdString(arg));
        if (info.isDir()) {
            primary_->navigate(info.absoluteFilePath());
        } else if (info.isFile()) {
            recentList("TEMRUList").add(info.absoluteFilePath().toStdString());
            LaunchSplitter->restore();
            PageControl1->setCurrentWidget(PageControl1->findChild<QWidget*>("TabSheetTE"));
        }
    }
}

void TfrmMain::menuOpenCloseSplitterClick() {
    if (LaunchSplitter->state() == app::LaunchSplitterState::Collapsed) {
        LaunchSplitter->restore();
    } else {
        LaunchSplitter->collapse();
        if (primary_) primary_->findChild<QWidget*>("ShellList1")->setFocus();
    }
}

void TfrmMain::menuAutoHideClick() { LaunchSplitter->setAutoHide(actions_->action("menuAutoHide")->isChecked()); }

void TfrmMain::menuFindFileClick() {
    PageControl1->setCurrentWidget(PageControl1->findChild<QWidget*>("TabSheetFindFile"));
    LaunchSplitter->restore();
    findFilePage_->activateNameAndLocation();
}

void TfrmMain::launchSplitterChanged() {
    // The editor takes the focus when the lower area opens on its page.
    if (LaunchSplitter->state() != app::LaunchSplitterState::Collapsed && !initialising_ &&
        PageControl1->currentWidget()->objectName() == "TabSheetTE")
        PageControl1->currentWidget()->setFocus();
}

void TfrmMain::pageChanged() {
    if (!initialising_ && PageControl1->currentWidget() &&
        PageControl1->currentWidget()->objectName() == "TabSheetTE")
        PageControl1->currentWidget()->setFocus();
}

bool TfrmMain::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TfrmMain::showHint(const QString& text) { StatusPanel0->setText(text.isEmpty() ? QString() : " " + text); }

void TfrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    initialising_ = false;
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    if (closeQuery && !closeQuery()) {
        e->ignore();
        return;
    }
    if (!locations_.readOnlyMode) saveSettings();
    e->accept();
}
