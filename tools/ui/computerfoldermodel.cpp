#include "tools/ui/computerfoldermodel.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>

namespace tools::ui {

namespace {
const char* const kComputerCaption = "Computer";

QDir::Filters folderFilter(bool showHidden) {
    QDir::Filters f = QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot;
    if (showHidden) f |= QDir::Hidden | QDir::System;
    return f;
}
}  // namespace

ComputerFolderModel::ComputerFolderModel(QObject* parent)
    : QAbstractProxyModel(parent), fs_(new QFileSystemModel(this)) {
    // Without a provider Qt 6 asks the icon theme, and there may be none.
    fs_->setIconProvider(new QFileIconProvider);
    fs_->setFilter(folderFilter(showHidden_));
    // Folder names are edited in place after New Folder and with F2.
    fs_->setReadOnly(false);
    // The model only fetches children once a root path has been set.
    fs_->setRootPath(QString());
    setSourceModel(fs_);
    connectSource();
}

void ComputerFolderModel::connectSource() {
    connect(fs_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& p, int first, int last) { beginInsertRows(proxyParent(p), first, last); });
    connect(fs_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(fs_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& p, int first, int last) { beginRemoveRows(proxyParent(p), first, last); });
    connect(fs_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(fs_, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
                beginMoveRows(proxyParent(from), first, last, proxyParent(to), row);
            });
    connect(fs_, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });
    connect(fs_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(fs_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(fs_, &QAbstractItemModel::layoutAboutToBeChanged, this,
            &ComputerFolderModel::sourceLayoutAboutToBeChanged);
    connect(fs_, &QAbstractItemModel::layoutChanged, this, &ComputerFolderModel::sourceLayoutChanged);
    connect(fs_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (topLeft.column() > 0) return;  // only the name column is shown
                emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight.siblingAtColumn(0)), roles);
            });
}

void ComputerFolderModel::sourceLayoutAboutToBeChanged() {
    emit layoutAboutToBeChanged();
    layoutIndexes_.clear();
    for (const QModelIndex& proxy : persistentIndexList()) {
        if (isComputer(proxy)) continue;
        layoutIndexes_.append({QPersistentModelIndex(proxy), QPersistentModelIndex(mapToSource(proxy))});
    }
}

// A folder the source no longer shows (hidden ones, after the option went
// off) loses its index instead of landing on another node.
void ComputerFolderModel::sourceLayoutChanged() {
    for (const auto& [proxy, source] : std::as_const(layoutIndexes_))
        changePersistentIndex(proxy, source.isValid() ? mapFromSource(source) : QModelIndex());
    layoutIndexes_.clear();
    emit layoutChanged();
}

void ComputerFolderModel::setShowHidden(bool show) {
    if (show == showHidden_) return;
    showHidden_ = show;
    fs_->setFilter(folderFilter(show));
}

// The Computer node is the one index without an internal pointer: every
// file-system node carries the source model's pointer.
QModelIndex ComputerFolderModel::computerIndex() const { return createIndex(0, 0, nullptr); }

bool ComputerFolderModel::isComputer(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.internalPointer() == nullptr;
}

QString ComputerFolderModel::filePath(const QModelIndex& index) const {
    if (!index.isValid() || isComputer(index)) return {};
    return fs_->filePath(mapToSource(index));
}

QModelIndex ComputerFolderModel::indexForPath(const QString& path) const {
    if (path.isEmpty() || !QFileInfo(path).isDir()) return {};
    return mapFromSource(fs_->index(path));
}

QModelIndex ComputerFolderModel::proxyParent(const QModelIndex& sourceParent) const {
    return sourceParent.isValid() ? mapFromSource(sourceParent) : computerIndex();
}

QModelIndex ComputerFolderModel::sourceParent(const QModelIndex& proxyParent) const {
    return isComputer(proxyParent) ? QModelIndex() : mapToSource(proxyParent);
}

QModelIndex ComputerFolderModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || isComputer(proxyIndex)) return {};
    return createSourceIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.internalPointer());
}

QModelIndex ComputerFolderModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.column() != 0) return {};
    return createIndex(sourceIndex.row(), 0, sourceIndex.internalPointer());
}

QModelIndex ComputerFolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row == 0 ? computerIndex() : QModelIndex();
    return mapFromSource(fs_->index(row, 0, sourceParent(parent)));
}

QModelIndex ComputerFolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || isComputer(child)) return {};
    return proxyParent(mapToSource(child).parent());
}

QModelIndex ComputerFolderModel::sibling(int row, int column, const QModelIndex& idx) const {
    return index(row, column, parent(idx));
}

int ComputerFolderModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    return fs_->rowCount(sourceParent(parent));
}

int ComputerFolderModel::columnCount(const QModelIndex&) const { return 1; }

bool ComputerFolderModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return true;
    return fs_->hasChildren(sourceParent(parent));
}

bool ComputerFolderModel::canFetchMore(const QModelIndex& parent) const {
    return parent.isValid() && fs_->canFetchMore(sourceParent(parent));
}

void ComputerFolderModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) fs_->fetchMore(sourceParent(parent));
}

QVariant ComputerFolderModel::data(const QModelIndex& index, int role) const {
    if (!isComputer(index)) return QAbstractProxyModel::data(index, role);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromLatin1(kComputerCaption);
        case Qt::DecorationRole:
            return fs_->iconProvider()->icon(QAbstractFileIconProvider::Computer);
        default:
            return {};
    }
}

Qt::ItemFlags ComputerFolderModel::flags(const QModelIndex& index) const {
    if (isComputer(index)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QAbstractProxyModel::flags(index);
}

QVariant ComputerFolderModel::headerData(int, Qt::Orientation, int) const { return {}; }

}  // namespace tools::ui
