/*
 * Builds the main window and runs the whole start-up: the prompts, the command registry, the
 * toolbars, the layout, the pages, the panes, the commands, then the language, the settings and
 * the command-line paths, in that order. Commands reach the window through ActionRegistry
 * handlers. Their enabled states come from a single place, updateCommandStates, which gathers the
 * pane selection, the clipboard flag, the 7-Zip flag and the editor state into one input for
 * panes::compute. The initialising_ flag stays true until the first show, so start-up never moves
 * the focus. Closing asks the archive operation first and the editor next, and saves the settings
 * only when both agree.
 */
#include "app/ui/main.h"

#include "app/ui/aboutbox.h"
#include "app/ui/actionregistry.h"
#include "app/ui/dockarea.h"
#include "app/ui/hints.h"
#include "app/ui/inilang.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/maintoolbars.h"
#include "app/ui/panetoolhost.h"
#include "app/ui/qtprompts.h"
#include "app/ui/storedcolor.h"
#include "app/ui/trayminimizer.h"
#include "archive/core/archiveformats.h"
#include "archive/core/sevenziplib.h"
#include "archive/ui/archivecommands.h"
#include "archive/ui/archivedialogs.h"
#include "archive/ui/zipoptionsbar.h"
#include "base/pathrules.h"
#include "base/posixio.h"
#include "base/utf8.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/textview.h"
#include "panes/core/commandstates.h"
#include "panes/ui/drivebar.h"
#include "panes/ui/fileclipboard.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"
#include "search/ui/findfilepage.h"
#include "tools/ui/folderbrowse.h"
#include "tools/ui/toolcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Passed to setToolTipDurationRecursive at the end of the constructor: 20000 ms keeps each tool
// tip up for 20 seconds.
constexpr int kHintDurationMs = 20000;

}  // namespace

TfrmMain::TfrmMain(app::Locations locations, app::CommandLine commandLine, QWidget* parent, base::Prompts* prompts)
    : QMainWindow(parent), locations_(std::move(locations)), commandLine_(std::move(commandLine)), prompts_(prompts) {
    // With no prompts given, the window owns a QtPrompts in ownPrompts_, and prompts_ points into
    // it, so that object lives exactly as long as the window.
    if (!prompts_) {
        ownPrompts_ = std::make_unique<app::ui::QtPrompts>(this);
        prompts_ = ownPrompts_.get();
    }
    setObjectName("frmMain");
    setWindowTitle("Orvo");
    app::ui::installFontSubstitutions();
    commands_ = new app::ui::ActionRegistry(this);
    toolbars_ = new app::ui::MainToolbars(this, *commands_);
    // The executable's folder is where the 7-Zip library is looked for. The result is cached in
    // sevenZipFound_, which every later command-state update reads.
    const QString programFolder = QFileInfo(QString::fromStdString(locations_.executablePath)).absolutePath();
    sevenZipFound_ = orvo::archive::SevenZipLibrary::found(programFolder.toStdString());
    // The order is required: buildPanes links primary_ to extra_ and connects findFilePage_, which
    // buildPages creates; buildRecentListOrder reads both panes; registerCommands needs the panes,
    // the pages and the favourites bar.
    buildLayout();
    buildPages();
    buildPanes();
    buildRecentListOrder();
    registerCommands();
    // The clipboard is asked only when it changes: asking another program
    // for its formats at every key release could stall the window.
    auto readClipboard = [this] {
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        clipboardHasFiles_ = panes::filesOnClipboard(clip).has_value();
    };
    // Read once now, so clipboardHasFiles_ is right before the first dataChanged arrives.
    readClipboard();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, readClipboard);
    // The menu keys go with the focus: the editor's bar while the editor is
    // in use, the file manager's once its tree or list takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now) return;
        // Focus that lands anywhere else, such as another page or a toolbar, leaves the active key
        // set as it was.
        if (editorPage_->isAncestorOf(now)) setEditorKeysActive(true);
        else if (primary_->isAncestorOf(now)) setEditorKeysActive(false);
    });

    // Collapsed until the settings say otherwise.
    LaunchSplitter->collapse();

    // Applied after registerCommands, because translatableComponents lists the registry's, the
    // toolbars' and the pages' components, and those exist only from then on. If no language file
    // loads, the designed texts stay.
    if (language_.loadFromFolder(locations_.dataRoot))
        app::ui::applyLanguage(language_, this, translatableComponents());
    // Read-only mode creates no folders on disk.
    if (!locations_.readOnlyMode) createDataFolders();
    // A missing file simply gives every default; one that cannot be read is
    // not saved over, which the user hears of once, now.
    const base::posixio::ReadResult read = ini_.load(locations_.settingsFile);
    // Read-only mode never saves, so there the failure is not reported.
    if (read.failed() && !locations_.readOnlyMode)
        prompts_->warning("Orvo", "The settings could not be read from\n" + locations_.settingsFile + "\n\n" +
                                      read.reason + "\n\nThey will not be saved, so that the file stays as it is.");
    restoreSettings();
    // Runs after restoreSettings, so Save Settings ends up disabled and the Quick Launch toolbar
    // hidden, whatever was restored.
    if (locations_.readOnlyMode) applyReadOnlyRestrictions();
    // Runs after the settings are restored, so a folder argument moves the primary pane from its
    // restored folder.
    openCommandLinePaths();

    findFilePage_->resetPickers();
    // Gives Find File its first location. Later folder changes reach it through the folderChanged
    // connection made in buildPanes.
    findFilePage_->setLookIn(primaryFolder());
    // A hidden Drives toolbar is not filled now; it is rebuilt when a command shows it.
    if (toolbars_->toolbar("DrivesToolbar")->isShown()) drives_->rebuild();

    tray_ = new app::ui::TrayMinimizer(this);
    // The tray follows the MinimizeToTray check as restored; the command handler keeps the two in
    // step after that.
    tray_->setEnabled(commands_->isChecked(base::Command::MinimizeToTray));
    // The first full computation of command states, once every part that feeds it exists.
    updateCommandStates();
    app::ui::setToolTipDurationRecursive(this, kHintDurationMs);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildRecentListOrder() {
    recentLists_ = {&editorRecent_, &primary_->recentFolders(), &primary_->favorites(), &extra_->favorites(),
                    &extra_->recentFolders(), &primary_->recentMasks(), &browseRecent_};
}

base::RecentList& TfrmMain::recentList(const std::string& section) {
    // Searches in save order and returns the first list whose section matches.
    for (base::RecentList* list : recentLists_)
        if (list->section() == section) return *list;
    // Any name other than the seven lists' sections throws, so callers must pass an exact section
    // name.
    throw std::out_of_range("no recent list " + section);
}

void TfrmMain::buildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The splitter gets two children, added further down: FMArea on top, PageControl1 below.
    LaunchSplitter = new app::ui::LaunchSplitter(central);

    // File manager area: top dock, the pane between its side docks, bottom dock.
    FMArea = new QWidget(LaunchSplitter);
    FMArea->setObjectName("FMArea");
    // Keeps at least 120 pixels of the file manager visible however far the splitter is dragged.
    FMArea->setMinimumHeight(120);
    // The docks must exist before the layout below takes them by name.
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
    // Stretch 1 gives the pane all the spare width; the side docks keep their own size.
    middle->addWidget(PrimaryPaneHost, 1);
    middle->addWidget(toolbars_->dock("FMListLeftDock"));
    middle->addWidget(toolbars_->dock("FMListRightDock"));
    fmLayout->addLayout(middle, 1);
    fmLayout->addWidget(toolbars_->dock("FMBottomDock"));

    PageControl1 = new QTabWidget(LaunchSplitter);
    PageControl1->setObjectName("PageControl1");
    // A minimum of zero lets the splitter shrink the pages to nothing.
    PageControl1->setMinimumHeight(0);
    // Pages are reordered by dragging a tab onto another.
    PageControl1->tabBar()->setMovable(true);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmMain::pageChanged);

    LaunchSplitter->addWidget(FMArea);
    LaunchSplitter->addWidget(PageControl1);
    connect(LaunchSplitter, &app::ui::LaunchSplitter::stateChanged, this, &TfrmMain::launchSplitterChanged);
    layout->addWidget(LaunchSplitter);
    setCentralWidget(central);

    menuBar_ = new QMenuBar;
    menuBar_->setObjectName("FMMenu");
    // Two menu bars, the file manager's and the editor's. setEditorKeysActive decides which one
    // answers Alt+letter.
    editorMenuBar_ = new QMenuBar;
    editorMenuBar_->setObjectName("TEMenu");
    toolbars_->createToolbars(menuBar_, editorMenuBar_);
    // The bar edits settings_.zipOptions in place, so a save writes whatever it holds.
    zipOptions_ = new orvo::archive::ui::ZipOptionsBar(settings_.zipOptions, toolbars_->toolbar("ZipOptionsToolbar"));
    // Assigned here, before buildPanes appends the favourites buttons and the mask edit; running
    // this later would drop those.
    toolbarWidgets_ = zipOptions_->components();

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    StatusPanel0 = new QLabel(bar);
    StatusPanel0->setObjectName("StatusPanel0");
    bar->addWidget(StatusPanel0, 1);
    setStatusBar(bar);
}

void TfrmMain::registerCommands() {
    using C = base::Command;
    // Menus first: the primary list's pop-up takes its entries too.
    commands_->attachMenu(base::MenuId::ListPopup, primary_->listPopupMenu());
    commands_->attachMenu(base::MenuId::TEPopup, editorPage_->popupMenu());
    commands_->buildMenus(menuBar_, editorMenuBar_);
    // Key sequences are bound on the window itself.
    commands_->bindKeys(this);
    // Opening a menu first brings the command states up to date.
    for (auto m : {base::MenuId::File, base::MenuId::Edit, base::MenuId::New, base::MenuId::Go, base::MenuId::View,
                   base::MenuId::Help})
        connect(commands_->menu(m), &QMenu::aboutToShow, this, &TfrmMain::updateCommandStates);
    // The editor's menus run the menu form of its refresh ("Add to Zip File..." is the routine's).
    for (auto m : {base::MenuId::TEFile, base::MenuId::TEEdit, base::MenuId::TESearch, base::MenuId::TEView}) {
        connect(commands_->menu(m), &QMenu::aboutToShow, this, &TfrmMain::updateCommandStates);
        // Qt calls the slots in connection order, so the window's states are applied first and the
        // editor's own refresh runs after them.
        connect(commands_->menu(m), &QMenu::aboutToShow, editorPage_, &editor::ui::EditorPage::updateCommandStates);
    }
    editorPage_->setRecentMenu(commands_->menu(base::MenuId::TERecent));

    // close() leads to closeEvent, which can still refuse.
    commands_->handle(C::Exit, [this] { close(); });
    commands_->handle(C::MinimizeToTray, [this] { tray_->setEnabled(commands_->isChecked(C::MinimizeToTray)); });
    commands_->handle(C::SaveSettings, [this] {
        // In read-only mode the command does nothing; applyReadOnlyRestrictions also disables it.
        if (!locations_.readOnlyMode) saveSettings();
    });
    commands_->handle(C::OpenCloseSplitter, [this] { menuOpenCloseSplitterClick(); });
    commands_->handle(C::AutoHide, [this] { menuAutoHideClick(); });
    commands_->handle(C::FindFile, [this] { menuFindFileClick(); });
    commands_->handle(C::About, [this] {
        TfrmAbout about(this);
        about.exec();
    });
    toolbars_->registerCommands();
    // Showing the Drive toolbar lists the volumes as they are now.
    connect(toolbars_, &app::ui::MainToolbars::shownByCommand, this, [this](const QString& toolbar) {
        if (toolbar == "DrivesToolbar") drives_->rebuild();
    });
    registerPaneCommands();
    // Each page adds its commands to the same registry, in the designed page order.
    for (const PlacedPage& p : pages_) p.page->registerCommands(*commands_);
    // Built only now, because it needs both panes and the editor. Its callback lets the tools
    // refresh the command states after they act.
    toolHost_ = std::make_unique<app::ui::PaneToolHost>(this, *primary_, *extra_, *editorPage_,
                                                         [this] { updateCommandStates(); });
    // The FileTools that tools::registerCommands returns also backs the extra pane's pop-up New
    // entries.
    addExtraPaneNewEntries(tools::registerCommands(*commands_, this, *prompts_, *toolHost_));
    buildArchiveCommands();
}

void TfrmMain::buildArchiveCommands() {
    // The host is a set of callbacks, so the archive module reaches the window only through these.
    orvo::archive::ui::ArchiveHost host;
    host.window = this;
    host.statusBar = statusBar();
    host.prompts = prompts_;
    host.options = &settings_.zipOptions;
    // browse_ is read at each call, because the browse dialog is set after construction through
    // setBrowseDialog and can be null before then.
    host.browser = [this]() -> tools::browse::FolderAsker* { return browse_; };
    host.selectedPaths = [this] { return primary_->selectedPaths(); };
    host.currentFolder = [this] { return primaryFolder(); };
    host.chooseZipName = [this](const QString& proposed, const QString& title) {
        return orvo::archive::ui::chooseZipFile(this, proposed, title);
    };
    host.editorDocument = [this] {
        const auto& session = editorPage_->session();
        // An untitled document gives an empty name.
        return session.untitled() ? std::string() : session.name();
    };
    host.followFolder = [this](const QString& folder) { primary_->navigate(folder); };
    host.refreshPanes = [this] { toolHost_->refreshAfterOperation(tools::ToolPane::Primary); };
    host.updateCommandStates = [this] { updateCommandStates(); };
    host.programFolder = QFileInfo(QString::fromStdString(locations_.executablePath)).absolutePath().toStdString();
    archive_ = new orvo::archive::ui::ArchiveCommands(std::move(host), this);
    archive_->registerCommands(*commands_);
    // findChild searches this window's descendants by object name; a panel that is not found is
    // passed as null.
    archive_->watchDropAreas(findChild<QWidget*>("pnlZipDrop"), findChild<QWidget*>("pnlEXEDrop"),
                             findChild<QWidget*>("pnlUnZipDrop"));
}

void TfrmMain::runCommand(base::Command id) { commands_->run(id); }

// The order is: the page sheets, the registry's components, the toolbars' components, the other
// modules' toolbar widgets, and then each page's own components in page order.
std::vector<QObject*> TfrmMain::translatableComponents() const {
    std::vector<QObject*> all;
    for (const PlacedPage& p : pages_) all.push_back(p.sheet);
    // Pointers to the three vectors let one loop append all of them.
    for (const auto* part : {&commands_->components(), &toolbars_->components(), &toolbarWidgets_})
        all.insert(all.end(), part->begin(), part->end());
    for (const PlacedPage& p : pages_) {
        const std::vector<QObject*> own = p.page->translatableComponents();
        all.insert(all.end(), own.begin(), own.end());
    }
    return all;
}

void TfrmMain::updateCommandStates() {
    // Signals can arrive before the primary pane exists; until then nothing changes.
    if (!primary_) return;
    panes::CommandInput in;
    const QString folder = primary_->currentFolder();
    // An empty folder string, or a path that is not a directory, counts as no folder.
    in.folderExists = !folder.isEmpty() && QFileInfo(folder).isDir();
    in.selectionCount = primary_->selectedCount();
    if (in.selectionCount > 0) {
        // Only the first selected item decides the kind, link and extension inputs.
        const QString first = primary_->selectedPaths().value(0);
        const QFileInfo info(first);
        // isDir and isFile follow links, so a link to a folder counts as Folder. A broken link
        // fails all three tests and gives None, while firstIsLink is still true.
        in.firstKind = info.isDir()    ? panes::ItemKind::Folder
                       : info.isFile() ? panes::ItemKind::File
                       : info.exists() ? panes::ItemKind::Other
                                       : panes::ItemKind::None;
        in.firstIsLink = info.isSymLink();
        in.firstExtension = base::pathrules::extensionOf(first.toStdString());
        // The extension is lowercased before the format lookup, so "A.ZIP" and "a.zip" give the
        // same answer.
        in.firstUnpackable = orvo::archive::tableFormatFor(base::utf8::toLower(in.firstExtension)).has_value();
    }
    in.clipboardHasFiles = clipboardHasFiles_;
    in.sevenZipFound = sevenZipFound_;
    in.readOnlyMode = locations_.readOnlyMode;
    // Before buildArchiveCommands, archive_ is null and counts as not busy.
    in.archiveBusy = archive_ && archive_->busy();
    in.canGoBack = primary_->canGoBack();
    in.canGoForward = primary_->canGoForward();
    in.canGoUp = primary_->canGoUp();
    in.editor.modified = editorPage_->memo()->document().modified();
    in.editor.untitled = editorPage_->session().untitled();
    commands_->apply(panes::compute(in));
}

void TfrmMain::createDataFolders() {
    // Failures are not reported: the lists over these folders then show nothing.
    base::posixio::makePath(locations_.linksFolder);
    base::posixio::makePath(locations_.foldersFolder);
}

void TfrmMain::applyReadOnlyRestrictions() {
    commands_->action(base::Command::SaveSettings)->setEnabled(false);
    toolbars_->setShown("QLToolbar", false);
}

void TfrmMain::openCommandLinePaths() {
    // Arguments are taken in order, so with two folder arguments the last one stays shown. A path
    // that is neither a folder nor a file is skipped.
    for (const std::string& arg : commandLine_.args()) {
        const QFileInfo info(QString::fromStdString(arg));
        if (info.isDir()) {
            primary_->navigate(info.absoluteFilePath());
        } else if (info.isFile()) {
            editorPage_->openPath(info.absoluteFilePath().toStdString());
        }
    }
}

void TfrmMain::menuOpenCloseSplitterClick() {
    if (LaunchSplitter->state() == app::LaunchSplitterState::Collapsed) {
        LaunchSplitter->restore();
    } else {
        LaunchSplitter->collapse();
        // The focus goes to the primary list, so it does not stay inside the collapsed pages.
        if (primary_) primary_->list()->setFocus();
    }
}

void TfrmMain::menuAutoHideClick() { LaunchSplitter->setAutoHide(commands_->isChecked(base::Command::AutoHide)); }

void TfrmMain::menuFindFileClick() {
    // The page is switched before restore, so launchSplitterChanged sees Find File in front and
    // does not focus the editor.
    PageControl1->setCurrentWidget(findFileSheet_);
    LaunchSplitter->restore();
    findFilePage_->activateNameAndLocation();
}

void TfrmMain::launchSplitterChanged() {
    // The editor takes the focus when the lower area opens on its page.
    if (LaunchSplitter->state() != app::LaunchSplitterState::Collapsed && !initialising_ &&
        PageControl1->currentWidget() == editorSheet_)
        editorPage_->memo()->setFocus();
}

void TfrmMain::pageChanged() {
    const bool editor = PageControl1->currentWidget() == editorSheet_;
    setEditorKeysActive(editor);
    // updateCommandStates runs on every page switch, not only when the editor comes to the front.
    editorPage_->updateCommandStates();  // the clipboard may hold text now
    if (editor && !initialising_) editorPage_->memo()->setFocus();
}

void TfrmMain::showEditorPage() {
    // If the editor page is already current, restore may focus the memo through
    // launchSplitterChanged. The last line focuses it in every case.
    LaunchSplitter->restore();
    PageControl1->setCurrentWidget(editorSheet_);
    editorPage_->memo()->setFocus();
}

void TfrmMain::setEditorKeysActive(bool on) {
    editorPage_->setShortcutsActive(on);
    // A menu bar without "&" in its titles answers no Alt+letter.
    for (QMenuBar* bar : {menuBar_, editorMenuBar_}) {
        // Example: with on true, the editor's bar keeps its "&" marks and the file manager bar
        // loses them; with on false it is the other way round.
        const bool live = (bar == editorMenuBar_) == on;
        for (QAction* a : bar->actions()) {
            // The first text seen is kept in the designedTitle property, so the "&" can be put
            // back after earlier calls removed it.
            if (!a->property("designedTitle").isValid()) a->setProperty("designedTitle", a->text());
            QString title = a->property("designedTitle").toString();
            if (!live) title.remove(QLatin1Char('&'));
            a->setText(title);
        }
    }
}

bool TfrmMain::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        // Status tips go to StatusPanel0 instead of QMainWindow's temporary status message.
        // Returning true stops the default handling.
        showHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// A leading space pads the text away from the panel's edge; an empty tip clears the panel.
void TfrmMain::showHint(const QString& text) { StatusPanel0->setText(text.isEmpty() ? QString() : " " + text); }

void TfrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Only the first show matters: initialising_ never becomes true again.
    initialising_ = false;
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    // A running archive operation ends (or is cancelled) first; the window closes after it.
    if (archive_ && !archive_->closeQuery()) {
        e->ignore();
        return;
    }
    // The editor's save prompt decides; a cancelled Save As keeps the program open.
    if (!editorPage_->closeQuery()) {
        e->ignore();
        return;
    }
    // The settings are saved only after both queries have let the close go ahead.
    if (!locations_.readOnlyMode) saveSettings();
    e->accept();
}
