/*
 * Puts together one file pane, a folder tree beside a path combo and a file list, with a caption
 * above on the extra pane and a status bar below, and keeps them in step. navigate() selects a
 * folder in the tree; the tree's folderSelected signal, or a direct call when the tree cannot show
 * it, reaches onTreeFolder, which records history and recent folders and hands the folder to the
 * model. When the model reports the list filled, onListFilled applies the remembered sort, updates
 * the status texts and starts a pending rename. A primary and an extra pane can be linked as
 * partners that share view style, thumbnail choices and tree width; the file mask narrows only the
 * primary list.
 */
#include "panes/ui/filepane.h"

#include "panes/core/folderlists.h"
#include "panes/core/panerules.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/localeseparators.h"
#include "panes/ui/panesplitter.h"
#include "panes/ui/panestatusbar.h"
#include "panes/ui/shellcombo.h"
#include "panes/ui/shelllist.h"
#include "panes/ui/shelltree.h"
#include "panes/ui/thumbnailer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QStorageInfo>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace panes {

namespace {
// QString::fromStdString and toStdString use UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// "/home/a" gives "/home", "/home" gives "/" (its slash is at 0), and "/" or "" give "", the
// Computer folder.
QString parentFolder(const QString& folder) {
    if (folder.isEmpty() || folder == QLatin1String("/")) return {};
    const qsizetype slash = folder.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}
}  // namespace

// The role picks the stored names of the recent and favorite folder lists; both panes use the same
// recent mask list name.
FilePane::FilePane(PaneRole role, QWidget* parent)
    : QWidget(parent), role_(role),
      recent_(role == PaneRole::Primary ? "FMMRUList" : "FM2MRUList", 9, base::RecentList::Kind::Paths),
      favorites_(role == PaneRole::Primary ? "FAVMRUList" : "FAV2MRUList", 9, base::RecentList::Kind::Paths),
      masks_("EXTMRUList", 9, base::RecentList::Kind::Text), mask_(masks_), model_(new FileListModel(this)),
      thumbnailer_(new Thumbnailer(this)), tree_(new ShellTree), combo_(new ShellCombo), status_(new PaneStatusBar),
      splitter_(new PaneSplitter) {
    const bool primary = role == PaneRole::Primary;
    // Made in the body because it needs model_.
    list_ = new ShellList(model_);
    tree_->setObjectName(primary ? QStringLiteral("ShellTree1") : QStringLiteral("ShellTree2"));
    combo_->setObjectName(primary ? QStringLiteral("ShellCombo1") : QStringLiteral("ShellCombo2"));
    list_->setObjectName(primary ? QStringLiteral("ShellList1") : QStringLiteral("ShellList2"));
    status_->setObjectName(primary ? QStringLiteral("FMStatusBar") : QStringLiteral("FMStatusBar2"));
    splitter_->setObjectName(primary ? QStringLiteral("FMSplitter") : QStringLiteral("SplitterFMExtra"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the extra pane has a caption label.
    if (!primary) {
        caption_ = new QLabel(this);
        caption_->setObjectName(QStringLiteral("ExtraCaption"));
        caption_->setFrameShape(QFrame::Panel);
        caption_->setFrameShadow(QFrame::Sunken);
        layout->addWidget(caption_);
    }
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(combo_);
    rightLayout->addWidget(list_, 1);
    splitter_->addWidget(tree_);
    splitter_->addWidget(right);
    splitter_->setStretchFactor(1, 1);
    // Starts with a 226 px tree; the stretch factor gives later resizes to the list side.
    splitter_->setSizes({226, 600});
    layout->addWidget(splitter_, 1);
    layout->addWidget(status_);
    combo_->setVisible(false);  // "ShowDrives" is off until the settings say otherwise

    connect(tree_, &ShellTree::folderSelected, this, &FilePane::onTreeFolder);
    connect(combo_, &ShellCombo::folderChosen, this, [this](const QString& f) { navigate(f); });
    connect(model_, &FileListModel::loadFinished, this, &FilePane::onListFilled);
    connect(model_, &FileListModel::renameFailed, this, &FilePane::tell);
    connect(thumbnailer_, &Thumbnailer::ready, model_, &FileListModel::thumbnailReady);
    // Queued: the header flips its own indicator after the click signal.
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { applySort(sortMemory_.headerClicked(listSort(), column)); }, Qt::QueuedConnection);
    // The primary pane's width and restore value decide; both panes then take the same tree width
    // and restore value.
    connect(splitter_, &PaneSplitter::handleDoubleClicked, this, [this] {
        FilePane* primaryPane = role_ == PaneRole::Primary || !partner_ ? this : partner_;
        const int pos = splitterDoubleClick(primaryPane->treeWidth(), primaryPane->splitterRestore_);
        if (partner_) partner_->splitterRestore_ = primaryPane->splitterRestore_;
        setTreeWidth(pos);
        if (partner_) partner_->setTreeWidth(pos);
        emit splitterDoubleClicked();
    });
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos) {
        // Only a drag with Ctrl held sets the partner's tree width too.
        if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)) return;
        if (partner_) partner_->setTreeWidth(pos);
        emit splitterDraggedWithCtrl(pos);
    });

    // The details and icon views get the same filters and context menu: on an item the shell menu
    // is asked for, on empty space the pane's own popup opens.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(list_->detailsView()),
                                 static_cast<QAbstractItemView*>(list_->iconView())}) {
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint& pos) {
            if (v->indexAt(pos).isValid()) emit commandRequested(PaneCommand::ShellMenu);
            else popup_->popup(v->viewport()->mapToGlobal(pos));
        });
    }
    tree_->installEventFilter(this);
    combo_->installEventFilter(this);
    if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);

    openFile = [this](const QString& path) {
        // Programs start in their own folder; anything else goes to the desktop's default application.
        const QFileInfo info(path);
        // An executable file starts detached with its own folder as working folder.
        if (info.isFile() && info.isExecutable()) QProcess::startDetached(path, {}, info.absolutePath());
        else QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    buildPopup();
    applyFilter();
}

FilePane::~FilePane() = default;

bool FilePane::navigate(const QString& folder) {
    // "" is the Computer folder. When the tree refuses it, or nothing has been shown yet,
    // onTreeFolder is called directly; otherwise it is reached only through the tree's
    // folderSelected signal.
    if (folder.isEmpty()) {
        if (!tree_->selectFolder(QString()) || !shown_) onTreeFolder(QString());
        return true;
    }
    const QFileInfo info(folder);
    // A path that is not a folder is refused with false and nothing changes.
    if (!info.isDir()) return false;
    // Absolute and cleaned, e.g. "/home/./a/" becomes "/home/a", so it compares with the tree's
    // selection and folder_.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    // A folder the tree does not show (hidden while hidden items are off) still opens in the list.
    if (!tree_->selectFolder(path) || tree_->selectedFolder() != path) onTreeFolder(path);
    return true;
}

QString FilePane::currentFolder() const { return folder_; }

void FilePane::onTreeFolder(const QString& folder) {
    // The same folder again is ignored, but shown_ lets the first call through even for "", which
    // equals the initial folder_.
    if (shown_ && folder == folder_) return;
    shown_ = true;
    status_->setPanelText(1, qs(noSelectionText()));
    folder_ = folder;
    // Every visit is recorded in the history, the Computer folder too.
    history_.visit(ss(folder));
    const bool exists = QFileInfo(folder).isDir();
    if (exists) {
        // Only an existing folder joins the recent list and becomes the process's current folder.
        addExistingFolder(recent_, ss(folder));
        QDir::setCurrent(folder);
    }
    combo_->setFolder(folder);
    // For the Computer folder the caption falls back to the combo's text.
    const QString shown = exists ? folder : combo_->currentText();
    if (caption_) caption_->setText(QLatin1Char(' ') + shown);
    // The signal's caption starts with a space only when this pane has a caption label.
    emit captionChanged(caption_ ? QLatin1Char(' ') + shown : shown);
    model_->setFolder(folder);
    emit folderChanged(folder);
    emit navigationStateChanged();
    if (role_ == PaneRole::Primary) emit commandStatesNeeded();
}

void FilePane::onListFilled() {
    // The sort memory decides the order after each fill.
    applySort(sortMemory_.afterFill(listSort()));
    updateListTexts();
    // pendingEdit_ is kept until a fill lists that name, so a fill that misses it leaves the edit
    // for the next one.
    if (!pendingEdit_.isEmpty()) {
        const int row = model_->rowOf(pendingEdit_);
        if (row >= 0) {
            pendingEdit_.clear();
            QAbstractItemView* view = list_->currentView();
            const QModelIndex index = model_->index(row, ColName);
            view->setFocus();
            view->setCurrentIndex(index);
            list_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollTo(index);
            updateSelectionText();
            // In a read-only list the new item is only selected and shown, not edited.
            if (!readOnlyList_) view->edit(index);
        }
    }
    emit listFilled(folder_);
    if (role_ == PaneRole::Primary) emit commandStatesNeeded();
}

QStringList FilePane::selectedPaths() const {
    QStringList out;
    // Paths follow the order selectedRows gives.
    for (int row : list_->selectedRows()) out.append(model_->pathOf(row));
    return out;
}

int FilePane::selectedCount() const { return int(list_->selectedRows().size()); }

// "/" goes up to the Computer folder, which has no parent.
bool FilePane::canGoUp() const { return shown_ && !folder_.isEmpty(); }

void FilePane::back() {
    if (!canGoBack()) return;
    // Emitted here too, because onTreeFolder emits nothing when the folder is already shown.
    navigate(qs(history_.back()));
    emit navigationStateChanged();
}

void FilePane::forward() {
    if (!canGoForward()) return;
    navigate(qs(history_.forward()));
    emit navigationStateChanged();
}

void FilePane::up() {
    if (!canGoUp()) return;
    const QString parent = parentFolder(folder_);
    // A parent that is not a folder, and the parent of "/", lead to the Computer folder: "/home"
    // goes to "/", "/" goes to "".
    navigate(QFileInfo(parent).isDir() ? parent : QString());
}

void FilePane::refresh() {
    // A reread merges by name, so the selection and scroll position stay.
    model_->reread();
    updateSelectionText();
    if (role_ == PaneRole::Primary) emit commandStatesNeeded();
}

void FilePane::collapseAll() {
    tree_->collapseAll();
    // After collapsing, the root folder is shown.
    navigate(QStringLiteral("/"));
}

void FilePane::selectAll() {
    list_->selectAll();
    updateSelectionText();
    if (role_ == PaneRole::Primary) emit commandStatesNeeded();
}

void FilePane::invertSelection() {
    QAbstractItemView* view = list_->currentView();
    view->setFocus();
    const int rows = model_->rowCount();
    if (rows > 0) {
        // Painting is off while the whole range toggles, so the list repaints once.
        view->setUpdatesEnabled(false);
        // The range spans all rows and columns; Toggle turns each selected row off and each other
        // row on.
        const QItemSelection all(model_->index(0, 0), model_->index(rows - 1, model_->columnCount() - 1));
        list_->selectionModel()->select(all, QItemSelectionModel::Toggle);
        view->setUpdatesEnabled(true);
    }
    // Files only, whatever the size options say.
    uint64_t total = 0;
    const QList<int> selected = list_->selectedRows();
    for (int row : selected)
        if (!model_->entry(row).isDir) total += uint64_t(model_->entry(row).size);
    // The count includes folders, the size only files.
    status_->setPanelText(1, qs(invertedSelectionText(uint64_t(selected.size()), total, localeSeparators())));
    emit selectionChanged();
    if (role_ == PaneRole::Primary) emit commandStatesNeeded();
}

void FilePane::editWhenListed(const QString& name) {
    // Set before the refresh so onListFilled after the merge can find the name.
    pendingEdit_ = name;
    refresh();
}

void FilePane::renameFocused() {
    QAbstractItemView* view = list_->currentView();
    const QModelIndex current = view->currentIndex();
    // The name column is edited whichever column holds the current item.
    if (current.isValid() && !readOnlyList_) view->edit(current.siblingAtColumn(ColName));
}

// Both folders are read before either pane moves, since a.navigate changes a's folder; ""
// (Computer) swaps through navigate's empty branch.
void FilePane::swapPaths(FilePane& a, FilePane& b) {
    const QString fa = a.currentFolder();
    const QString fb = b.currentFolder();
    a.navigate(fb);
    b.navigate(fa);
}

// Partners are set both ways, and each pane's *Chosen signals drive the other pane's setters, so a
// view choice in one applies to both.
void FilePane::link(FilePane& primary, FilePane& extra) {
    primary.partner_ = &extra;
    extra.partner_ = &primary;
    for (auto [from, to] : {std::pair{&primary, &extra}, std::pair{&extra, &primary}}) {
        connect(from, &FilePane::viewStyleChosen, to, &FilePane::setViewStyle);
        connect(from, &FilePane::thumbnailsChosen, to, &FilePane::setThumbnails);
        connect(from, &FilePane::thumbnailSizeChosen, to, &FilePane::setThumbnailSize);
    }
}

void FilePane::tell(const QString& text) {
    QApplication::beep();
    // The beep always sounds; the message shows only when prompts_ is set.
    if (prompts_) prompts_->information(QApplication::applicationDisplayName().toStdString(), text.toStdString());
}

void FilePane::chooseRecentFolder(int index) {
    // The entry gives either a folder to open or a message; with neither nothing happens.
    const auto out = chooseFolderEntry(recent_, size_t(index));
    if (out.folder) navigate(qs(*out.folder));
    else if (!out.message.empty()) tell(qs(out.message));
}

void FilePane::chooseFavorite(int index) {
    const auto out = chooseFolderEntry(favorites_, size_t(index));
    if (out.folder) navigate(qs(*out.folder));
    else if (!out.message.empty()) tell(qs(out.message));
}

void FilePane::addCurrentToFavorites() { addExistingFolder(favorites_, ss(folder_)); }

void FilePane::removeCurrentFromFavorites() { favorites_.remove(ss(folder_)); }

QString FilePane::applyMaskText(const QString& boxText) {
    // The mask state changes first, then the model gets the new filter (re-reading only if it
    // differs), then the sort memory sets the order; the returned text goes into the box.
    const QString box = qs(mask_.enter(ss(boxText)));
    applyFilter();
    applySort(sortMemory_.afterMaskChange(listSort()));
    return box;
}

QString FilePane::applyAllFilesMask() {
    const QString box = qs(mask_.allFiles());
    applyFilter();
    applySort(sortMemory_.afterMaskChange(listSort()));
    return box;
}

QString FilePane::applyRecentMask(int index) {
    const QString box = qs(mask_.chooseRecent(size_t(index)));
    applyFilter();
    applySort(sortMemory_.afterMaskChange(listSort()));
    return box;
}

QString FilePane::fileMask() const { return qs(mask_.filter()); }

// The filter is rebuilt from the pane's options each time; setFilter ignores an equal one.
void FilePane::applyFilter() {
    ReadFilter f;
    f.showHidden = showHidden_;
    f.showFolders = showFolders_;
    // The file mask narrows the primary list only; the extra list shows every file.
    if (role_ == PaneRole::Primary) {
        f.masks.clear();
        for (const auto& p : mask_.patterns()) f.masks.append(qs(p));
    }
    model_->setFilter(f);
}

SortState FilePane::listSort() const {
    const SortSpec s = model_->sortSpec();
    return {s.column, s.descending};
}

// The model re-sorts only when the order differs, but the header indicator is set every time, so
// it is right even after the header flipped it on a click.
void FilePane::applySort(SortState s) {
    const SortSpec now = model_->sortSpec();
    if (now.column != s.column || now.descending != s.descending)
        model_->sort(s.column, s.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    list_->header()->setSortIndicator(s.column, s.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FilePane::setSortColumn(int column) {
    // Out-of-range columns are ignored.
    if (column < 0 || column >= ColumnCount) return;
    // Starts from the remembered state and stores the result back, so later fills and mask changes
    // keep it.
    SortState s = sortMemory_.remembered();
    s.column = column;
    sortMemory_.restore(s);
    applySort(s);
}

int FilePane::sortColumn() const { return listSort().column; }

void FilePane::setSortDescending(bool descending) {
    SortState s = sortMemory_.remembered();
    s.descending = descending;
    sortMemory_.restore(s);
    applySort(s);
}

bool FilePane::sortDescending() const { return listSort().descending; }

void FilePane::updateSelectionText() {
    const QList<int> rows = list_->selectedRows();
    uint64_t total = 0;
    // Sizes are summed only with the selected-size option; folders add to the total only when
    // folderSize is also on.
    if (selOpts_.showSelectedSize) {
        std::vector<SelectedItem> folders;
        for (int row : rows) {
            const FileEntry& e = model_->entry(row);
            if (e.isDir) folders.push_back({ss(model_->pathOf(row)), true, 0});
            else total += uint64_t(e.size);
        }
        if (selOpts_.folderSize) total += selectionTotal(folders, selOpts_);
    }
    status_->setPanelText(1, qs(selectionText(uint64_t(rows.size()), total, selOpts_, localeSeparators())));
    emit selectionChanged();
}

void FilePane::updateListTexts() {
    // Panel 0 holds the object count, panel 1 the selection, panel 2 the drive space.
    status_->setPanelText(0, qs(objectCountText(uint64_t(model_->rowCount()))));
    std::optional<int64_t> freeBytes, totalBytes;
    QString drive;
    if (!folder_.isEmpty()) {
        const QStorageInfo volume(folder_);
        // The Computer folder or a volume not ready leaves the drive empty and both sizes unset.
        if (volume.isValid() && volume.isReady()) {
            drive = volume.rootPath();
            freeBytes = volume.bytesAvailable();
            totalBytes = volume.bytesTotal();
        }
    }
    status_->setPanelText(2, qs(driveSpaceText(ss(drive), freeBytes, totalBytes, localeSeparators())));
}

QString FilePane::statusText(int panel) const { return status_->panelText(panel); }

void FilePane::openSelection() {
    const QStringList paths = selectedPaths();
    QString folder;
    // Every selected file goes to openFile; only the first folder is opened, after the files.
    for (const QString& p : paths) {
        if (QFileInfo(p).isDir()) {
            if (folder.isEmpty()) folder = p;
        } else if (openFile) {
            openFile(p);
        }
    }
    if (!folder.isEmpty()) navigate(folder);
}

// ---- view options ----

void FilePane::setViewStyle(int style) {
    // Only styles 0 to 3 are taken; others are ignored.
    if (style < 0 || style > 3) return;
    list_->setViewStyle(style);
    setViewChecks();
}

int FilePane::viewStyle() const { return list_->viewStyle(); }

void FilePane::setThumbnails(bool on) {
    // Without the hook the model shows the folder and file icons.
    if (on) model_->thumbnailFor = [this](const QString& path) { return thumbnailer_->thumbnail(path); };
    else model_->thumbnailFor = nullptr;
    list_->setThumbnails(on, thumbnailer_->size());
    setViewChecks();
}

bool FilePane::thumbnails() const { return list_->thumbnails(); }

void FilePane::setThumbnailSize(int pixels) {
    thumbnailer_->setSize(pixels);
    // A new size reaches the list only while thumbnails are on.
    if (list_->thumbnails()) list_->setThumbnails(true, pixels);
    setViewChecks();
}

int FilePane::thumbnailSize() const { return thumbnailer_->size(); }

void FilePane::setShowHidden(bool on) {
    showHidden_ = on;
    // The tree follows the hidden option too; applyFilter re-reads the list.
    tree_->setShowHidden(on);
    applyFilter();
    updateSelectionText();
}

void FilePane::setShowFolders(bool on) {
    showFolders_ = on;
    applyFilter();
}

void FilePane::setExpandOnSelect(bool on) { tree_->setExpandOnSelect(on); }
bool FilePane::expandOnSelect() const { return tree_->expandOnSelect(); }
void FilePane::setGridLines(bool on) { list_->setGridLines(on); }
bool FilePane::gridLines() const { return list_->gridLines(); }
void FilePane::setRowSelect(bool on) { list_->setRowSelect(on); }
bool FilePane::rowSelect() const { return list_->rowSelect(); }
void FilePane::setRowColor(const QColor& color) { list_->setRowColor(color); }
QColor FilePane::rowColor() const { return list_->rowColor(); }

void FilePane::setListColor(const QColor& background) {
    // The same colour goes to the tree, the combo and both views; listColor reads it back from the
    // details view.
    for (QWidget* w : std::initializer_list<QWidget*>{tree_, combo_, list_->detailsView(), list_->iconView()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, background);
        w->setPalette(pal);
    }
}

QColor FilePane::listColor() const { return list_->detailsView()->palette().color(QPalette::Base); }

void FilePane::setListFontColor(const QColor& color) {
    for (QWidget* w : std::initializer_list<QWidget*>{tree_, combo_, list_->detailsView(), list_->iconView()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Text, color);
        w->setPalette(pal);
    }
}

QColor FilePane::listFontColor() const { return list_->detailsView()->palette().color(QPalette::Text); }

void FilePane::setListFont(const QFont& font) {
    for (QWidget* w : std::initializer_list<QWidget*>{tree_, combo_, list_->detailsView(), list_->iconView()})
        w->setFont(font);
}

QFont FilePane::listFont() const { return list_->detailsView()->font(); }

void FilePane::setPathBarVisible(bool on) { combo_->setVisible(on); }
// isHidden rather than isVisible, so the answer holds while the pane itself is hidden.
bool FilePane::pathBarVisible() const { return !combo_->isHidden(); }
void FilePane::setStatusBarVisible(bool on) { status_->setVisible(on); }
bool FilePane::statusBarVisible() const { return !status_->isHidden(); }

void FilePane::setShowFolderSize(bool on) {
    selOpts_.folderSize = on;
    updateSelectionText();
}

void FilePane::setShowSelectedSize(bool on) {
    selOpts_.showSelectedSize = on;
    updateSelectionText();
}

void FilePane::setShowRealSize(bool on) {
    selOpts_.realSize = on;
    updateSelectionText();
}

QList<int> FilePane::columnWidths() const {
    QList<int> out;
    // Widths are read from the details header.
    for (int c = 0; c < ColumnCount; ++c) out.append(list_->header()->sectionSize(c));
    return out;
}

void FilePane::setColumnWidths(const QList<int>& widths) {
    // Zero stands for a width never stored: such columns fit the list.
    if (std::none_of(widths.begin(), widths.end(), [](int w) { return w > 0; })) return;
    list_->keepColumnWidths();
    // Only positive widths are applied; entries beyond ColumnCount are ignored.
    for (int c = 0; c < ColumnCount && c < widths.size(); ++c)
        if (widths[c] > 0) list_->header()->resizeSection(c, widths[c]);
}

int FilePane::columnCount() const { return ColumnCount; }

QString FilePane::columnCaption(int column) const {
    // The caption is the model's header text, "" for a column it does not know.
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The tree width is the splitter's position.
void FilePane::setTreeWidth(int pixels) { splitter_->setPosition(pixels); }
int FilePane::treeWidth() const { return splitter_->position(); }

}  // namespace panes
