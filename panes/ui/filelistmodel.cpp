/*
 * Keeps the rows of one file list and changes them only on the UI thread. setFolder empties the
 * rows and starts a batched read: appendBatch inserts each batch as it arrives, then finishFill
 * swaps in the reader's sorted rows through applyOrder, which moves persistent indexes along.
 * reread starts an unbatched read, whose result mergeRead matches to the current rows by name.
 * Each read carries a generation number so results of a superseded read are dropped, and
 * rowsVersion_ counts each change of the rows so a worker sort computed for older rows is not
 * applied.
 */
#include "panes/ui/filelistmodel.h"

#include "base/drives.h"
#include "panes/core/sizetext.h"
#include "panes/ui/localeseparators.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileIconProvider>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <stdio.h>

namespace panes {

// The icons are fetched once; each row without a thumbnail returns one of these two.
FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {
    QFileIconProvider icons;
    folderIcon_ = icons.icon(QFileIconProvider::Folder);
    fileIcon_ = icons.icon(QFileIconProvider::File);
    // Change notices come in bursts (a copy writes many files): re-read once it settles.
    changeDelay_.setSingleShot(true);
    changeDelay_.setInterval(300);
    connect(&changeDelay_, &QTimer::timeout, this, [this] {
        // While a read still runs the timer is started again rather than a second read, so the
        // check repeats every 300 ms until the read is over.
        if (loading_) changeDelay_.start();
        else reread();
    });
    // Each notice restarts the single-shot timer, so a burst of notices gives one reread 300 ms
    // after the last of them.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { changeDelay_.start(); });
}

// The reader's callbacks capture this, so it is stopped before the members go.
FileListModel::~FileListModel() { reader_.stop(); }

int FileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColName: return QStringLiteral("Name");
        case ColSize: return QStringLiteral("Size");
        case ColType: return QStringLiteral("Type");
        case ColModified: return QStringLiteral("Date Modified");
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && section == ColSize) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // A row outside rows_ (a stale index from a view) gives an empty variant.
    if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
    const FileEntry& e = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColName: return e.name;
        // (size + 1023) / 1024 rounds up: 0 bytes shows "0 KB", 1 byte "1 KB", 1025 bytes "2 KB";
        // folders show nothing.
        case ColSize:
            // Sizes in the list are always in KB, as the shell list shows them.
            return e.isDir ? QString()
                           : QLocale::system().toString((e.size + 1023) / 1024) + QStringLiteral(" KB");
        case ColType: return typeNameOf(e);
        case ColModified:
            // mtime holds seconds since the epoch.
            return QLocale::system().toString(QDateTime::fromSecsSinceEpoch(e.mtime), QLocale::ShortFormat);
        default: return {};
        }
    case Qt::EditRole: return index.column() == ColName ? QVariant(e.name) : QVariant();
    case Qt::DecorationRole:
        if (index.column() != ColName) return {};
        // Thumbnails are asked for files only and only while thumbnailFor is set; a null icon
        // falls back to the generic file icon.
        if (!e.isDir && thumbnailFor) {
            const QIcon thumb = thumbnailFor(pathOf(index.row()));
            if (!thumb.isNull()) return thumb;
        }
        return e.isDir ? folderIcon_ : fileIcon_;
    case Qt::TextAlignmentRole:
        if (index.column() == ColSize) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    // Qt::UserRole carries the row's full path as built by pathOf.
    case Qt::UserRole: return pathOf(index.row());
    default: return {};
    }
}

// A set target (a volume's mount point in the Computer folder) is used as is; otherwise the name
// is joined with exactly one slash: "/" and "etc" give "/etc", "/home" and "a" give "/home/a". The
// row is not range-checked.
QString FileListModel::pathOf(int row) const {
    if (!rows_[size_t(row)].target.isEmpty()) return rows_[size_t(row)].target;
    const QString& name = rows_[size_t(row)].name;
    return folder_.endsWith(u'/') ? folder_ + name : folder_ + u'/' + name;
}

// Linear search; the first row with that name wins, -1 when there is none.
int FileListModel::rowOf(const QString& name) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name) return int(i);
    return -1;
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the name column is editable, and never in the Computer folder, whose rows are volumes.
    if (index.isValid() && index.column() == ColName && !folder_.isEmpty()) f |= Qt::ItemIsEditable;
    return f;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != ColName || folder_.isEmpty()) return false;
    FileEntry& e = rows_[size_t(index.row())];
    const QString name = value.toString();
    // An unchanged name does nothing and reports no failure.
    if (name == e.name) return false;
    const QString from = pathOf(index.row());
    const QString to = folder_ + (folder_.endsWith(u'/') ? QString() : QStringLiteral("/")) + name;
    QString problem;
    // The name checks come before any disk call; RENAME_NOREPLACE makes the rename fail instead of
    // overwriting an existing name, and errno's text then follows the source path in the message.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/'))
        problem = QStringLiteral("A file name cannot be empty, \".\", \"..\" or contain \"/\".");
    else if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                         RENAME_NOREPLACE) != 0)
        problem = from + QStringLiteral("\r\n") + QString::fromLocal8Bit(std::strerror(errno));
    if (!problem.isEmpty()) {
        emit renameFailed(problem);
        return false;
    }
    // The name is a sort key, so a sort running on the worker for the old rows must not be
    // applied.
    ++rowsVersion_;
    e.name = name;
    e.sortKey = naturalSortKey(name);
    // The whole row, first to last column, is reported changed; the row keeps its place.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    return true;
}

void FileListModel::thumbnailReady(const QString& path) {
    // Matched by the text after the last slash only; the first row with that name gets its icon
    // refreshed.
    const int row = rowOf(path.mid(path.lastIndexOf(u'/') + 1));
    if (row >= 0) emit dataChanged(index(row, ColName), index(row, ColName), {Qt::DecorationRole});
}

void FileListModel::setFolder(const QString& folder) {
    // Results already queued from the old read are dropped by the generation bump in startRead.
    reader_.stop();
    ++rowsVersion_;
    beginResetModel();
    rows_.clear();
    // Frees the old folder's memory, not only its rows.
    rows_.shrink_to_fit();
    folder_ = folder;
    endResetModel();
    // The watch is set before the read starts, so changes during the read trigger a re-read.
    watch();
    startRead(true);
}

void FileListModel::reread() { startRead(false); }

// The Computer folder has no path: its rows are the mounted volumes.
void FileListModel::fillComputer(quint64 generation, bool batched) {
    // The volumes are sorted here by the current order, so the order handed on below is the
    // identity.
    std::vector<FileEntry> volumes;
    for (const base::Drive& d : base::currentDrives()) {
        FileEntry e;
        e.name = QString::fromStdString(d.caption);
        e.sortKey = naturalSortKey(e.name);
        e.target = QString::fromStdString(d.mountPoint);
        e.isDir = true;
        volumes.push_back(std::move(e));
    }
    std::sort(volumes.begin(), volumes.end(), [this](const FileEntry& a, const FileEntry& b) { return entryLess(a, b, sort_); });
    // Identity order 0..n-1: in finishFill each appended row maps to itself when the sorted copy
    // replaces it.
    std::vector<int> order(volumes.size());
    std::iota(order.begin(), order.end(), 0);
    // Delivered like a read, after the caller has returned.
    QMetaObject::invokeMethod(
        this,
        [this, generation, batched, v = std::move(volumes), o = std::move(order)]() mutable {
            // A batched fill is mimicked: a copy goes in as the batch, then finishFill swaps in
            // the same rows; a later read's generation makes both calls do nothing.
            if (batched) {
                std::vector<FileEntry> copy = v;
                appendBatch(generation, std::move(copy));
                finishFill(generation, std::move(v), std::move(o));
            } else {
                mergeRead(generation, std::move(v));
            }
        },
        Qt::QueuedConnection);
}

void FileListModel::setFilter(const ReadFilter& filter) {
    // An equal filter leaves the list alone; anything else re-reads.
    if (filter.showHidden == filter_.showHidden && filter.showFolders == filter_.showFolders &&
        filter.masks == filter_.masks)
        return;
    filter_ = filter;
    reread();
}

void FileListModel::watch() {
    // At most one folder is watched; the Computer folder is not watched at all.
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (!folder_.isEmpty()) watcher_.addPath(folder_);
}

void FileListModel::startRead(bool batched) {
    // The generation is taken first and bound into every callback of this read.
    const quint64 gen = ++generation_;
    loading_ = true;
    // The order the reader sorts by is remembered so finishFill can spot a header click that came
    // during the fill.
    readSort_ = sort_;
    emit loadStarted(folder_);
    if (folder_.isEmpty()) {
        // The Computer folder has no reader; a read still running is stopped.
        reader_.stop();
        fillComputer(gen, batched);
        return;
    }
    // The reader hands everything over on this thread, where every change of the rows happens.
    reader_.start(
        folder_, filter_, sort_, batched,
        [this, gen](std::vector<FileEntry>&& batch) { appendBatch(gen, std::move(batch)); },
        [this, gen, batched](std::vector<FileEntry>&& sorted, std::vector<int>&& order, bool) {
            if (batched) finishFill(gen, std::move(sorted), std::move(order));
            else mergeRead(gen, std::move(sorted));
        });
}

void FileListModel::appendBatch(quint64 generation, std::vector<FileEntry>&& batch) {
    // Stale and empty batches are dropped; the empty check also keeps beginInsertRows from getting
    // a last row before the first.
    if (generation != generation_ || batch.empty()) return;
    ++rowsVersion_;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    endInsertRows();
}

// order[oldRow] is the row's new place. Example: A,B,C sorted to C,A,B gives order {1,2,0}, so a
// selected B at row 1 moves to row 2.
void FileListModel::applyOrder(std::vector<FileEntry>&& sorted, const std::vector<int>& order) {
    ++rowsVersion_;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.append(index(order[size_t(i.row())], i.column()));
    rows_ = std::move(sorted);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::finishFill(quint64 generation, std::vector<FileEntry>&& sorted, std::vector<int>&& order) {
    if (generation != generation_) return;
    loading_ = false;
    // Every batch arrived before this, so the rows match the order one for one.
    if (order.size() == rows_.size()) applyOrder(std::move(sorted), order);
    // A header click while the rows came in asked for another order than the reader's.
    if (readSort_.column != sort_.column || readSort_.descending != sort_.descending)
        sort(sort_.column, sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    emit loadFinished(folder_);
}

void FileListModel::mergeRead(quint64 generation, std::vector<FileEntry>&& fresh) {
    if (generation != generation_) return;
    loading_ = false;
    ++rowsVersion_;
    QHash<QString, int> freshRow;
    freshRow.reserve(qsizetype(fresh.size()));
    for (size_t i = 0; i < fresh.size(); ++i) freshRow.insert(fresh[i].name, int(i));
    // Rows are matched by name; the Computer rows may share a name (two "usb" mounts).
    if (freshRow.size() != qsizetype(fresh.size())) {
        // Duplicate names make matching by name ambiguous, so the model is reset with the fresh
        // rows and the selection is lost.
        beginResetModel();
        rows_ = std::move(fresh);
        endResetModel();
        emit loadFinished(folder_);
        return;
    }
    // Marks the fresh rows that matched an existing row; the rest are appended below.
    std::vector<bool> kept(fresh.size(), false);
    // Remove the rows that are gone, from the bottom up in runs.
    int row = int(rows_.size()) - 1;
    // Walking from the bottom keeps the row numbers above valid after an erase. Example: rows
    // a,x,y,b with fresh names {a,b}: b at row 3 is kept, y at row 2 is missing, the run grows up
    // to x at row 1, rows 1–2 go in one removal, then a is kept.
    while (row >= 0) {
        auto it = freshRow.constFind(rows_[size_t(row)].name);
        if (it != freshRow.constEnd()) {
            // A kept row takes the fresh data (size, date) in place, so its position and selection
            // stay.
            rows_[size_t(row)] = fresh[size_t(*it)];
            kept[size_t(*it)] = true;
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !freshRow.contains(rows_[size_t(first - 1)].name)) --first;
        beginRemoveRows({}, first, row);
        rows_.erase(rows_.begin() + first, rows_.begin() + row + 1);
        endRemoveRows();
        row = first - 1;
    }
    // One signal covers all kept rows, as any of them may hold new data.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, ColumnCount - 1));
    std::vector<FileEntry> added;
    for (size_t i = 0; i < fresh.size(); ++i)
        if (!kept[i]) added.push_back(std::move(fresh[i]));
    // New names go at the end; the sort below puts them in place.
    if (!added.empty()) appendBatch(generation_, std::move(added));
    // For a large list this starts a worker sort, so loadFinished can come before the new order is
    // applied.
    sort(sort_.column, sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    emit loadFinished(folder_);
}

void FileListModel::sort(int column, Qt::SortOrder order) {
    // sort_ is set at once, even when the order arrives later from the worker.
    sort_ = {column, order == Qt::DescendingOrder};
    // Below this many rows a sort takes a few milliseconds: done at once.
    constexpr size_t kSortOnWorkerFrom = 20000;
    // While a worker sort runs, even a small list goes through startSortJob, so the older worker
    // result cannot land over a newer order.
    if (rows_.size() < kSortOnWorkerFrom && !sorter_.running()) applySortedOrder(sortedOrder(rows_, sort_));
    else startSortJob();
}

void FileListModel::startSortJob() {
    // A request during a running sort is folded into one re-run after it ends.
    if (sorter_.running()) {
        sortAgain_ = true;
        return;
    }
    sortAgain_ = false;
    // The copy shares the strings: cheap here, and the worker reads its own.
    auto rows = std::make_shared<const std::vector<FileEntry>>(rows_);
    auto order = std::make_shared<std::vector<int>>();
    const SortSpec spec = sort_;
    // The row version at the start decides whether the result still fits the rows.
    const quint64 version = rowsVersion_;
    base::WorkerJob::Handlers handlers;
    handlers.onEnd = [this, order, version](const base::JobEnd& end) {
        // Only a completed job changes anything.
        if (end.kind != base::JobEnd::Kind::Completed) return;
        // The order is applied only when no newer request came and the rows did not change;
        // otherwise the sort runs again on the current rows.
        if (!sortAgain_ && version == rowsVersion_) applySortedOrder(*order);
        // Rows that changed while a fill runs are put in order when it finishes.
        else if (sortAgain_ || !loading_) startSortJob();
    };
    // Both shared pointers are captured, so the copy and the result live until onEnd has run.
    sorter_.start([rows, order, spec](base::JobContext&) { *order = sortedOrder(*rows, spec); }, std::move(handlers));
}

void FileListModel::applySortedOrder(const std::vector<int>& idx) {
    // An order for a different row count is dropped.
    if (idx.size() != rows_.size()) return;
    bool same = true;
    // The identity order skips the layout signals altogether.
    for (size_t i = 0; i < idx.size() && same; ++i) same = idx[i] == int(i);
    if (same) return;
    std::vector<FileEntry> sorted;
    sorted.reserve(rows_.size());
    // idx[newRow] is an old row; newRow inverts it into the old-to-new map applyOrder wants: idx
    // {2,0,1} gives {1,2,0}.
    std::vector<int> newRow(rows_.size());
    for (size_t r = 0; r < idx.size(); ++r) {
        newRow[size_t(idx[r])] = int(r);
        sorted.push_back(std::move(rows_[size_t(idx[r])]));
    }
    applyOrder(std::move(sorted), newRow);
}

}  // namespace panes
