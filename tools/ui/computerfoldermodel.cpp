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
    : QIdentityProxyModel(parent), fs_(new QFileSystemModel(this)) {
    // Without a provider Qt 6 asks the icon theme, and there may be none.
    fs_->setIconProvider(new QFileIconProvider);
    fs_->setFilter(folderFilter(showHidden_));
    // Folder names are edited in place after New Folder and with F2.
    fs_->setReadOnly(false);
    // The model only fetches children once a root path has been set.
    fs_->setRootPath(QString());
    setSourceModel(fs_);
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

QModelIndex ComputerFolderModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || isComputer(proxyIndex)) return {};
    return QIdentityProxyModel::mapToSource(proxyIndex);
}

// The source's invisible root is the Computer node here, so that rows the
// source inserts at its top level arrive below that node.
QModelIndex ComputerFolderModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid()) return computerIndex();
    return QIdentityProxyModel::mapFromSource(sourceIndex);
}

QModelIndex ComputerFolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (!parent.isValid()) {
        if (row != 0 || column < 0 || column >= columnCount()) return {};
        return createIndex(0, column, nullptr);
    }
    if (parent.column() != 0) return {};
    const QModelIndex source = fs_->index(row, column, mapToSource(parent));
    return source.isValid() ? QIdentityProxyModel::mapFromSource(source) : QModelIndex();
}

QModelIndex ComputerFolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || isComputer(child)) return {};
    return mapFromSource(mapToSource(child).parent());
}

QModelIndex ComputerFolderModel::sibling(int row, int column, const QModelIndex& idx) const {
    if (isComputer(idx)) return index(row, column);
    return index(row, column, parent(idx));
}

int ComputerFolderModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    return fs_->rowCount(mapToSource(parent));
}

QVariant ComputerFolderModel::data(const QModelIndex& index, int role) const {
    if (!isComputer(index)) return QIdentityProxyModel::data(index, role);
    if (index.column() != 0) return {};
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
    return QIdentityProxyModel::flags(index);
}

}  // namespace tools::ui
