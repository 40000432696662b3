#include "app/ui/main.h"

#include "app/ui/hints.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/trayminimizer.h"
#include "base/posixio.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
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

struct RecentDef {
    const char* section;
    int maximum;
    app::RecentList::Kind kind;
};
// In the order they are saved.
constexpr RecentDef kRecentLists[] = {
    {"TEMRUList", 5, app::RecentList::Kind::Paths},   {"FMMRUList", 9, app::RecentList::Kind::Paths},
    {"FAVMRUList", 9, app::RecentList::Kind::Paths},  {"FAV2MRUList", 9, app::RecentList::Kind::Paths},
    {"FM2MRUList", 9, app::RecentList::Kind::Paths},  {"EXTMRUList", 9, app::RecentList::Kind::Text},
    {"BrowseMRUList", 12, app::RecentList::Kind::Paths},
};

constexpr int kHintDurationMs = 20000;

}  // namespace

TfrmMain::TfrmMain(app::Locations locations, app::CommandLine commandLine, QWidget* parent)
    : QMainWindow(parent), locations_(std::move(locations)), commandLine_(std::move(commandLine)) {
    setObjectName("frmMain");
    setWindowTitle("Orvo");
    for (const RecentDef& r : kRecentLists)
        recentLists_.push_back(std::make_unique<app::RecentList>(r.section, r.maximum, r.kind));

    buildLayout();
    buildMenus();
    LaunchSplitter->setRestoreHeight(settings_.lSplitPos);
    LaunchSplitter->collapse();

    if (!locations_.readOnlyMode) createDataFolders();
    ini_.load(locations_.settingsFile);  // a missing file simply gives every default
    restoreSettings();
    if (locations_.readOnlyMode) applyReadOnlyRestrictions();
    openCommandLinePaths();
    if (LaunchSplitter->state() == app::LaunchSplitterState::Collapsed && LaunchSplitter->autoHide())
        LaunchSplitter->setAutoHide(true);

    tray_ = new app::ui::TrayMinimizer(this);
    tray_->setEnabled(menuMinimizeToTray->isChecked());
    app::ui::setToolTipDurationRecursive(this, kHintDurationMs);
}

TfrmMain::~TfrmMain() = default;

app::RecentList& TfrmMain::recentList(const std::string& section) {
    for (auto& list : recentLists_)
        if (list->section() == section) return *list;
    throw std::out_of_range("no recent list " + section);
}

void TfrmMain::buildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    LaunchSplitter = new app::ui::LaunchSplitter(central);

    FMArea = new QWidget(LaunchSplitter);
    FMArea->setObjectName("FMArea");
    FMArea->setMinimumHeight(120);
    PageControl1 = new QTabWidget(LaunchSplitter);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setMinimumHeight(0);
    for (const PageDef& p : kPages) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(p.name);
        PageControl1->addTab(page, p.caption);
    }
    LaunchSplitter->addWidget(FMArea);
    LaunchSplitter->addWidget(PageControl1);
    layout->addWidget(LaunchSplitter);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName("StatusPanel0");
    bar->addWidget(StatusPanel0, 1);
    setStatusBar(bar);
}

void TfrmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menuFile");
    menuMinimizeToTray = file->addAction("Minimize to Tray");
    menuMinimizeToTray->setObjectName("menuMinimizeToTray");
    menuMinimizeToTray->setCheckable(true);
    app::ui::setHint(menuMinimizeToTray, "Use the tray when Orvo is minimized.");
    connect(menuMinimizeToTray, &QAction::triggered, this, &TfrmMain::menuMinimizeToTrayClick);
    file->addSeparator();
    menuExit = file->addAction("Exit                                Alt+F4");
    menuExit->setObjectName("menuExit");
    connect(menuExit, &QAction::triggered, this, &TfrmMain::menuExitClick);

    QMenu* tools = menuBar()->addMenu("&Tools");
    tools->setObjectName("menuTools");
    menuSaveSettings = tools->addAction("Save Settings Now");
    menuSaveSettings->setObjectName("menuSaveSettings");
    app::ui::setHint(menuSaveSettings, "Saves the current configuration.");
    connect(menuSaveSettings, &QAction::triggered, this, &TfrmMain::menuSaveSettingsClick);
}

void TfrmMain::createDataFolders() {
    // Failures are not reported: the lists over these folders then show nothing.
    base::posixio::makePath(locations_.linksFolder);
    base::posixio::makePath(locations_.foldersFolder);
}

void TfrmMain::applyReadOnlyRestrictions() {
    menuSaveSettings->setEnabled(false);
    // Both panes start at the root of the executable's drive, whatever was remembered.
    settings_.lastFolder = settings_.extraLastFolder = "/";
}

void TfrmMain::openCommandLinePaths() {
    for (const std::string& arg : commandLine_.args()) {
        const QFileInfo info(QString::fromStdString(arg));
        if (info.isDir()) {
            settings_.lastFolder = info.absoluteFilePath().toStdString();
        } else if (info.isFile()) {
            recentList("TEMRUList").add(info.absoluteFilePath().toStdString());
            LaunchSplitter->restore();
            PageControl1->setCurrentWidget(PageControl1->findChild<QWidget*>("TabSheetTE"));
        }
    }
}

void TfrmMain::menuSaveSettingsClick() {
    if (locations_.readOnlyMode) return;
    saveSettings();
}

void TfrmMain::menuExitClick() { close(); }

void TfrmMain::menuMinimizeToTrayClick() { tray_->setEnabled(menuMinimizeToTray->isChecked()); }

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
