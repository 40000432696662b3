/*
 * Implements the folder browse dialog: a folder tree over ComputerFolderModel, a recent-folders
 * list, a toolbar with New Folder, Clear List and three check boxes, and OK, Move and Cancel
 * buttons. The chosen folder and the recent list live in state_, built on the caller's RecentList.
 * Tree and list events update state_, and showChosenPath and rebuildRows copy it back into the
 * path label, buttons and rows. Settings are read once at construction, and only the toolbar
 * layout is written back, by the destructor, when not read-only. Callers use ask(), which applies
 * a request's captions for one exec(), restores them, then gathers the result.
 */
#include "tools/ui/folderbrowse.h"

#include "base/errors.h"
#include "base/prompts.h"
#include "base/inifile.h"
#include "tools/core/newfolder.h"
#include "tools/core/screensnap.h"
#include "tools/ui/computerfoldermodel.h"
#include "tools/ui/hints.h"
#include "tools/ui/pathlabel.h"
#include "tools/ui/recentfolderlist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace browse = tools::browse;

namespace {

// Distance handed to snapToEdges in moveEvent, in the same pixel units as the frame and screen
// rectangles.
constexpr int kSnapDistance = 15;
// Tooltip display time, 20000 ms or 20 seconds, given to every child widget in the constructor.
constexpr int kHintDurationMs = 20000;
// Designed background of the odd rows ("RowColor" 16315631 = 0x00F8F4EF).
const QColor kDesignedRowColor(0xEF, 0xF4, 0xF8);

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Order matters: the widgets must exist before readSettings sets their states, and the designed
// geometry is only a start that readSettings replaces with the stored placement.
TfrmBrowse::TfrmBrowse(const std::string& settingsFile, bool readOnly, base::RecentList& recent,
                       base::Prompts& prompts, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), readOnly_(readOnly), prompts_(prompts), state_(recent) {
    setObjectName("frmBrowse");
    setWindowTitle("Browse for Folder");
    setMinimumSize(browse::kMinimumWidth, browse::kMinimumHeight);
    setGeometry(browse::kDesignedLeft, browse::kDesignedTop, browse::kDesignedWidth, browse::kDesignedHeight);

    buildLayout();
    buildToolbar();
    buildPopup();
    // The designed row colour is applied before the settings; a caller can change it later with
    // setRowColor.
    setRowColor(kDesignedRowColor);

    readSettings();
    // The list is rebuilt after readSettings so it shows the recent folders just loaded.
    rebuildRows();

    // Only widgets that exist at this point get the longer tooltip time.
    for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(kHintDurationMs);
    // F6 counts wherever the focus is inside the dialog.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    // Window context lets F6 fire whether the tree, the list or a button has the focus.
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, &TfrmBrowse::FormKeyUpF6);
}

TfrmBrowse::~TfrmBrowse() {
    // A read-only dialog never writes the settings file.
    if (!readOnly_) saveToolbarLayout();
}

void TfrmBrowse::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);

    lblInfo = new QLabel("Extract files to folder:", this);
    lblInfo->setObjectName("lblInfo");
    layout->addWidget(lblInfo);

    lblBrowsePath = new tools::ui::PathLabel(this);
    lblBrowsePath->setObjectName("lblBrowsePath");
    layout->addWidget(lblBrowsePath);

    BrowseSplitter = new QSplitter(Qt::Vertical, this);
    BrowseSplitter->setObjectName("BrowseSplitter");
    // Neither the tree nor the list can be dragged down to zero height.
    BrowseSplitter->setChildrenCollapsible(false);

    model_ = new tools::ui::ComputerFolderModel(this);
    ShellTreeBrowse = new QTreeView(BrowseSplitter);
    ShellTreeBrowse->setObjectName("ShellTreeBrowse");
    ShellTreeBrowse->setModel(model_);
    ShellTreeBrowse->setHeaderHidden(true);
    ShellTreeBrowse->setUniformRowHeights(true);
    ShellTreeBrowse->setSelectionMode(QAbstractItemView::SingleSelection);
    // Renaming starts only on the edit key or a click on the already selected node, so a
    // double-click keeps its usual expand behaviour.
    ShellTreeBrowse->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The computer node is expanded at once so its top-level entries show on first display.
    ShellTreeBrowse->expand(model_->computerIndex());
    // Every change of current node, by the user or by selectFolder, reaches state_ through
    // ShellTreeBrowseChange.
    connect(ShellTreeBrowse->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShellTreeBrowseChange(current); });
    connect(model_, &tools::ui::ComputerFolderModel::folderRenamed, this, &TfrmBrowse::folderRenamed);
    // Folders load and sort in the background: rows arriving above a folder the
    // program selected would push it out of sight until the user takes over.
    auto keepInView = [this] {
        // followSelection_ is set by selectFolder and FormShow, and cleared by scroll-bar actions
        // or by wheel and mouse presses caught in eventFilter.
        if (followSelection_ && ShellTreeBrowse->currentIndex().isValid())
            ShellTreeBrowse->scrollTo(ShellTreeBrowse->currentIndex());
    };
    connect(model_, &QAbstractItemModel::layoutChanged, this, keepInView);
    connect(model_, &QAbstractItemModel::rowsInserted, this, keepInView);
    // Any scroll-bar action hands scrolling to the user, so later row arrivals no longer move the
    // view.
    connect(ShellTreeBrowse->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { followSelection_ = false; });
    // The filter watches the tree's viewport for wheel and mouse presses; see eventFilter.
    ShellTreeBrowse->viewport()->installEventFilter(this);

    BrowseListBox = new tools::ui::RecentFolderList(BrowseSplitter);
    BrowseListBox->setObjectName("BrowseListBox");
    BrowseListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both a left press and a key release in the list pick the selected row, so choosing by
    // keyboard works as well as by mouse.
    connect(BrowseListBox, &tools::ui::RecentFolderList::leftPressed, this, &TfrmBrowse::BrowseListBoxPick);
    connect(BrowseListBox, &tools::ui::RecentFolderList::keyReleased, this, &TfrmBrowse::BrowseListBoxPick);
    connect(BrowseListBox, &QWidget::customContextMenuRequested, this, &TfrmBrowse::BrowseListBoxContextPopup);

    // The tree keeps its height when the window grows; the list takes the rest.
    BrowseSplitter->setStretchFactor(0, 0);
    BrowseSplitter->setStretchFactor(1, 1);
    layout->addWidget(BrowseSplitter, 1);

    BrowseDock = new QWidget(this);
    // This object name is also what saveToolbarLayout writes as the toolbar's dock.
    BrowseDock->setObjectName(browse::kDockName);
    auto* dockLayout = new QHBoxLayout(BrowseDock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    BrowseToolbar = new QToolBar(BrowseDock);
    BrowseToolbar->setObjectName(browse::kToolbarName);
    BrowseToolbar->setMovable(false);
    BrowseToolbar->setFloatable(false);
    dockLayout->addWidget(BrowseToolbar);
    // The stretch after the toolbar keeps it at the dock's left edge.
    dockLayout->addStretch(1);
    layout->addWidget(BrowseDock);

    auto* buttons = new QHBoxLayout;
    btnMove = new QPushButton("&Move", this);
    btnMove->setObjectName("btnMove");
    // Move stays hidden and disabled until ask() asks for it and showChosenPath finds a folder
    // that can be chosen.
    btnMove->setVisible(false);
    btnMove->setEnabled(false);
    btnMove->setAutoDefault(false);
    btnOK = new QPushButton("&OK", this);
    btnOK->setObjectName("btnOK");
    // OK starts disabled and is the default button; the other buttons have autoDefault off, so
    // Enter always means OK.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("C&ancel", this);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnMove);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBrowse::btnOKClick);
    connect(btnMove, &QPushButton::clicked, this, &TfrmBrowse::btnMoveClick);
    // Cancel goes through the overridden reject(), which ends exec() with kResultCancel; Escape
    // and closing the window reach the same reject().
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBrowse::reject);

    // Status tips from the hints are routed here by event().
    BrowseStatusBar = new QStatusBar(this);
    BrowseStatusBar->setObjectName("BrowseStatusBar");
    layout->addWidget(BrowseStatusBar);
}

void TfrmBrowse::buildToolbar() {
    // New Folder stays disabled until showChosenPath finds a folder that can be chosen.
    sbtnNewFolder = new QAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), "New Folder", this);
    sbtnNewFolder->setObjectName("sbtnNewFolder");
    tools::ui::setHint(sbtnNewFolder, "New Folder|Allows you to create a new empty folder.");
    sbtnNewFolder->setEnabled(false);
    connect(sbtnNewFolder, &QAction::triggered, this, &TfrmBrowse::sbtnNewFolderClick);
    BrowseToolbar->addAction(sbtnNewFolder);

    sbtnClearRecentFolders =
        new QAction(style()->standardIcon(QStyle::SP_DialogResetButton), "Clear List", this);
    sbtnClearRecentFolders->setObjectName("sbtnClearRecentFolders");
    tools::ui::setHint(sbtnClearRecentFolders, "Clear List|Clear the Recent Folder list of all entries.");
    connect(sbtnClearRecentFolders, &QAction::triggered, this, &TfrmBrowse::sbtnClearRecentFoldersClick);
    BrowseToolbar->addAction(sbtnClearRecentFolders);

    // The toolbar's buttons for these actions get the same object names as the actions themselves.
    for (QAction* a : {sbtnNewFolder, sbtnClearRecentFolders})
        if (QWidget* button = BrowseToolbar->widgetForAction(a)) button->setObjectName(a->objectName());

    // Returns the box and the action the toolbar made for it; a widget in a QToolBar is shown or
    // hidden through that action, not through the widget's own setVisible.
    auto addCheck = [this](const char* name, const char* caption, const char* hint) {
        auto* box = new QCheckBox(caption, BrowseToolbar);
        box->setObjectName(name);
        tools::ui::setHint(box, hint);
        QAction* item = BrowseToolbar->addWidget(box);
        return std::pair{box, item};
    };
    QAction* item;
    std::tie(cbxRecentFolders, item) = addCheck("cbxRecentFolders", "Add to Recent",
                                                "|Toggles adding this selection to the Recent Folders list.");
    // Add to Recent starts checked in every dialog; readSettings never changes it.
    cbxRecentFolders->setChecked(true);
    std::tie(cbxUseArchiveName, useArchiveNameItem_) = addCheck(
        "cbxUseArchiveName", "Use Archive Name",
        "|Toggles creating a folder with the archive name in the selected folder for the extracted files.");
    // Use Archive Name stays hidden, but its box still takes the stored setting and is read by
    // useArchiveName().
    useArchiveNameItem_->setVisible(false);
    std::tie(cbxFollowUnzip, followUnzipItem_) = addCheck(
        "cbxFollowUnzip", "Follow Unzip ", "|Toggles going to the folder of the extracted files upon extraction.");
}

void TfrmBrowse::buildPopup() {
    BrowseListPopup = new QMenu(this);
    BrowseListPopup->setObjectName("BrowseListPopup");
    puRemove = BrowseListPopup->addAction("Remove");
    puRemove->setObjectName("puRemove");
    tools::ui::setHint(puRemove, "Remove the selected item from the Recent Folder list.");
    connect(puRemove, &QAction::triggered, this, &TfrmBrowse::puRemoveClick);
    puClearList = BrowseListPopup->addAction("Clear List");
    puClearList->setObjectName("puClearList");
    tools::ui::setHint(puClearList, "Clear the Recent Folder list of all entries.");
    // The popup's Clear List shares the toolbar button's handler.
    connect(puClearList, &QAction::triggered, this, &TfrmBrowse::sbtnClearRecentFoldersClick);
}

// Creation steps 1-3: the dialog's own keys, its recent folders and its
// toolbar section, read from the file itself (not the main window's copy).
void TfrmBrowse::readSettings() {
    // With an empty settingsFile_ nothing is loaded, and every read below is made against an empty
    // file.
    base::IniFile ini(base::IniFile::Mode::PrivateProfile);
    if (!settingsFile_.empty()) ini.load(settingsFile_);

    browse::FolderSettings s;
    s.read(ini);
    setGeometry(s.placement.left, s.placement.top, s.placement.width, s.placement.height);
    cbxFollowUnzip->setChecked(s.followUnzip);
    cbxUseArchiveName->setChecked(s.useArchiveName);
    // The stored height is kept because the splitter's real height is unknown until the first
    // showing, when FormShow applies it again.
    pendingTreeHeight_ = s.treeHeight;
    // The dialog's height stands in for the splitter's here; max(1, ...) keeps the list's size
    // positive, e.g. height 400 and tree 500 give {500, 1}.
    BrowseSplitter->setSizes({s.treeHeight, std::max(1, height() - s.treeHeight)});

    state_.recent().load(ini);

    // Toolbar visibility changes only when the section is found; otherwise the toolbar stays
    // visible as built.
    if (base::readToolbarPlacement(ini, browse::kToolbarSection, toolbarLayout_))
        BrowseToolbar->setVisible(toolbarLayout_.visible);
}

void TfrmBrowse::saveToolbarLayout() {
    if (settingsFile_.empty()) return;
    // Starting from the layout that was read keeps every field this dialog does not change.
    base::ToolbarPlacement layout = toolbarLayout_;
    layout.visible = !BrowseToolbar->isHidden();
    // The toolbar cannot float: it is always in its one dock.
    layout.dockedTo = browse::kDockName;
    layout.lastDock = browse::kDockName;
    // The file is loaded afresh so its other sections are kept and only the toolbar section is
    // replaced.
    try {
        base::IniFile ini(base::IniFile::Mode::PrivateProfile);
        ini.load(settingsFile_);
        base::writeToolbarPlacement(ini, browse::kToolbarSection, layout);
        ini.save(settingsFile_);
    } catch (const std::exception&) {
        // The program is ending and the main window has already reported on its
        // own save of the same file; a toolbar layout is not worth a second box.
    }
}

// ---- what callers ask and read ----

std::optional<browse::BrowseResult> TfrmBrowse::ask(const browse::BrowseRequest& request) {
    // The heading, OK caption and the Move and Follow Unzip visibility are saved so that one
    // request's settings do not carry over to the next ask.
    const QString heading = lblInfo->text(), okCaption = btnOK->text();
    const bool moveShown = !btnMove->isHidden(), followShown = followUnzipVisible();
    setInfoText(q(request.heading));
    setOkCaption(q(request.okCaption));
    setMoveVisible(request.showMove);
    setFollowUnzipVisible(request.showFollowUnzip);
    // An empty start folder leaves the tree where it was; a path the model cannot find is ignored
    // because selectFolder returns false.
    if (!request.startFolder.empty()) selectFolder(q(request.startFolder));

    // exec() returns the code given to done(): kResultOK, kResultMove or kResultCancel; any code
    // other than the first two gives nullopt.
    const int code = exec();

    setInfoText(heading);
    setOkCaption(okCaption);
    setMoveVisible(moveShown);
    setFollowUnzipVisible(followShown);
    if (code != browse::kResultOK && code != browse::kResultMove) return std::nullopt;
    browse::BrowseResult result;
    result.choice = code == browse::kResultMove ? browse::BrowseResult::Choice::Move : browse::BrowseResult::Choice::Ok;
    // The folder is the path label's text, which a recent-list pick sets directly, while
    // selectedFolder comes from state_.
    result.folder = chosenFolder().toStdString();
    result.selectedFolder = state_.selectedFolder();
    result.followUnzip = followUnzip();
    return result;
}

void TfrmBrowse::setInfoText(const QString& text) { lblInfo->setText(text); }
void TfrmBrowse::setOkCaption(const QString& caption) { btnOK->setText(caption); }
void TfrmBrowse::setMoveVisible(bool visible) { btnMove->setVisible(visible); }
void TfrmBrowse::setFollowUnzipVisible(bool visible) {
    followUnzipItem_->setVisible(visible);
    // The toolbar shows and hides its items when it lays them out; do it now so
    // that the box is in its new state at once, even while the dialog is up.
    BrowseToolbar->layout()->activate();
}
// Reads the toolbar action's visibility, which setFollowUnzipVisible sets.
bool TfrmBrowse::followUnzipVisible() const { return followUnzipItem_->isVisible(); }

QString TfrmBrowse::chosenFolder() const { return lblBrowsePath->text(); }
QString TfrmBrowse::selectedFolder() const { return q(state_.selectedFolder()); }
bool TfrmBrowse::followUnzip() const { return cbxFollowUnzip->isChecked(); }
bool TfrmBrowse::useArchiveName() const { return cbxUseArchiveName->isChecked(); }

browse::FolderSettings TfrmBrowse::folderSettings() const {
    browse::FolderSettings s;
    const QRect g = geometry();
    s.placement = {g.x(), g.y(), g.width(), g.height()};
    // Before the first showing the splitter's sizes are not yet real, so the stored height is
    // returned unchanged; afterwards the tree's height is used, falling back to the stored one if
    // sizes() is empty.
    s.treeHeight = shownOnce_ ? BrowseSplitter->sizes().value(0, pendingTreeHeight_) : pendingTreeHeight_;
    s.followUnzip = followUnzip();
    s.useArchiveName = useArchiveName();
    return s;
}

void TfrmBrowse::setShowHidden(bool show) { model_->setShowHidden(show); }
// Only stored here; FormShow applies it to the list at the next showing.
void TfrmBrowse::setGridLines(bool on) { gridLines_ = on; }
void TfrmBrowse::setRowColor(const QColor& color) { BrowseListBox->setRowColor(color); }
void TfrmBrowse::setSystemDriveRoot(const QString& root) { systemDriveRoot_ = root; }

bool TfrmBrowse::selectFolder(const QString& path) {
    const QModelIndex index = model_->indexForPath(path, ShellTreeBrowse->currentIndex());
    if (!index.isValid()) return false;
    ShellTreeBrowse->setCurrentIndex(index);
    ShellTreeBrowse->scrollTo(index);
    // Marks the selection as chosen by the program, so rows loading above it keep it in view until
    // the user scrolls.
    followSelection_ = true;
    return true;
}

// ---- events ----

void TfrmBrowse::reject() { done(browse::kResultCancel); }

bool TfrmBrowse::event(QEvent* event) {
    // Status tips are shown on the dialog's own status bar and the event is marked as handled.
    if (event->type() == QEvent::StatusTip) {
        BrowseStatusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// The user taking the tree's scroll position over ends keeping the selection in view.
bool TfrmBrowse::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ShellTreeBrowse->viewport() &&
        (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress))
        followSelection_ = false;
    return QDialog::eventFilter(watched, event);
}

void TfrmBrowse::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only show events Qt sends itself run FormShow, so it runs once per show or exec, not when
    // the window system re-exposes the window.
    if (!event->spontaneous()) FormShow();
}

// Snapping follows the user's moves only; placements the program applies stay exact.
void TfrmBrowse::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Skips moves made by the program, moves while hidden, the nested move below and a dialog with
    // no screen.
    if (!event->spontaneous() || !isVisible() || snapping_ || !screen()) return;
    const QRect frame = frameGeometry();
    const QRect area = screen()->availableGeometry();
    const tools::SnapRect snapped =
        tools::snapToEdges({frame.x(), frame.y(), frame.width(), frame.height()},
                           {area.x(), area.y(), area.width(), area.height()}, kSnapDistance);
    // Nothing to do when snapping leaves the position unchanged.
    if (snapped.left == frame.x() && snapped.top == frame.y()) return;
    // snapping_ makes the move event from this move() return at once instead of snapping again.
    snapping_ = true;
    move(snapped.left, snapped.top);
    snapping_ = false;
}

// ---- handlers ----

void TfrmBrowse::FormShow() {
    // On the first showing the splitter has its real height, so the stored tree height is applied;
    // e.g. a 500-pixel splitter and a tree height of 180 give {180, 320}.
    if (!shownOnce_) {
        shownOnce_ = true;
        BrowseSplitter->setSizes({pendingTreeHeight_, std::max(1, BrowseSplitter->height() - pendingTreeHeight_)});
    }
    // Folders that disappeared since the last showing leave the list for good.
    state_.dropMissing([](const std::string& p) { return QFileInfo(q(p)).isDir(); });
    // The rows are rebuilt after dropping missing folders so removed folders disappear from the
    // list at once.
    rebuildRows();

    // No recent row stays highlighted from an earlier showing.
    BrowseListBox->clearSelection();
    showChosenPath();
    ShellTreeBrowse->setFocus();
    if (ShellTreeBrowse->currentIndex().isValid()) {
        ShellTreeBrowse->scrollTo(ShellTreeBrowse->currentIndex());
        followSelection_ = true;
    }

    BrowseListBox->setGridLines(gridLines_);
    // Clear List is enabled only when the list has rows.
    sbtnClearRecentFolders->setEnabled(BrowseListBox->topLevelItemCount() > 0);
}

void TfrmBrowse::ShellTreeBrowseChange(const QModelIndex& current) {
    // The node's path goes into state_; showChosenPath then updates the label and the buttons from
    // state_.
    state_.selectFolder(model_->filePath(current).toStdString());
    showChosenPath();
}

// An in-place rename keeps the tree's current node but changes its path.
void TfrmBrowse::folderRenamed(const QString& folder, const QString& oldName, const QString& newName) {
    // Only a rename of the selected folder matters; re-reading the current node puts its new path
    // into state_.
    if (selectedFolder() != QDir(folder).filePath(oldName)) return;
    ShellTreeBrowseChange(ShellTreeBrowse->currentIndex());
}

void TfrmBrowse::BrowseListBoxPick() {
    const int row = BrowseListBox->selectedRow();
    if (row < 0) return;
    // pickRecent records the choice in state_ and returns the folder; the label is set directly,
    // so it shows the folder even when selectFolder cannot reach it in the tree.
    const QString folder = q(state_.pickRecent(size_t(row)));
    lblBrowsePath->setText(folder);
    lblBrowsePath->setToolTip(folder);
    selectFolder(folder);
}

void TfrmBrowse::btnOKClick() { confirm(browse::kResultOK); }
void TfrmBrowse::btnMoveClick() { confirm(browse::kResultMove); }

void TfrmBrowse::confirm(int result) {
    // The Add to Recent box is read only at confirmation; the list is rebuilt from state_ before
    // done() ends exec().
    state_.addToRecent = cbxRecentFolders->isChecked();
    state_.confirm();
    rebuildRows();
    done(result);
}

void TfrmBrowse::sbtnNewFolderClick() {
    // With no selected folder there is nowhere to create the new one.
    if (state_.selectedFolder().empty()) return;
    tools::NewFolder folder;
    try {
        // makeNewFolder creates a folder inside the selected one; an IoError is shown with the
        // application name as its caption.
        folder = tools::makeNewFolder(state_.selectedFolder());
    } catch (const base::IoError& e) {
        prompts_.error(QApplication::applicationName().toStdString(), e.what());
        return;
    }
    const QModelIndex index = model_->indexForPath(q(folder.path), ShellTreeBrowse->currentIndex());
    // If the model does not yet hold the new folder, it stays unselected and no rename starts.
    if (!index.isValid()) return;
    ShellTreeBrowse->setCurrentIndex(index);
    ShellTreeBrowse->scrollTo(index);
    // Starts the in-place rename; the model's folderRenamed signal then reaches folderRenamed
    // above.
    ShellTreeBrowse->edit(index);
}

void TfrmBrowse::sbtnClearRecentFoldersClick() {
    state_.clearRecent();
    rebuildRows();
    // Clearing the list also collapses the tree back to the system drive root.
    collapseToSystemRoot();
    sbtnClearRecentFolders->setEnabled(false);
}

void TfrmBrowse::puRemoveClick() {
    const int row = BrowseListBox->selectedRow();
    if (row < 0) return;
    // Row numbers match positions in state_'s recent list because rebuildRows fills the rows in
    // that order.
    state_.removeRecent(size_t(row));
    rebuildRows();
}

void TfrmBrowse::BrowseListBoxContextPopup(const QPoint& pos) {
    // Remove needs a selected row and Clear List needs any row; the menu opens at the click point,
    // mapped from viewport to screen coordinates.
    puRemove->setEnabled(BrowseListBox->selectedRow() >= 0);
    puClearList->setEnabled(BrowseListBox->topLevelItemCount() > 0);
    BrowseListPopup->exec(BrowseListBox->viewport()->mapToGlobal(pos));
}

void TfrmBrowse::FormKeyUpF6() {
    // F6 drops any list selection and returns the tree to the system drive root.
    BrowseListBox->clearSelection();
    collapseToSystemRoot();
}

// ---- helpers ----

void TfrmBrowse::rebuildRows() {
    QStringList folders;
    // Rows keep the order of recent().items(), which the row numbers used by BrowseListBoxPick and
    // puRemoveClick rely on.
    for (const std::string& f : state_.recent().items()) folders.append(q(f));
    BrowseListBox->setFolders(folders);
}

void TfrmBrowse::showChosenPath() {
    // One test from state_ enables or disables OK, Move and New Folder together.
    const bool canChoose = state_.canChoose();
    btnOK->setEnabled(canChoose);
    btnMove->setEnabled(canChoose);
    sbtnNewFolder->setEnabled(canChoose);
    const QString path = q(state_.shownPath());
    lblBrowsePath->setText(path);
    lblBrowsePath->setToolTip(path);
}

void TfrmBrowse::collapseToSystemRoot() {
    // collapseAll runs first so only the path to systemDriveRoot_ is open; if that root is not
    // found, selectFolder leaves the current node unchanged.
    ShellTreeBrowse->collapseAll();
    selectFolder(systemDriveRoot_);
}
