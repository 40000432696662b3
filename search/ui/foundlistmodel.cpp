/*
 * Serves the found files to views as a flat two-column table: each row is a FoundItem, with its
 * name and file-or-folder icon in the name column and its folder in the other. Rows only grow
 * through append, which announces the new range to attached views; clear empties the whole list
 * with a model reset.
 */
#include "search/ui/foundlistmodel.h"

#include <QFileIconProvider>

namespace search::ui {

FoundListModel::FoundListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Icons by kind only: looking up each found file's type would make the
    // list cost more than the search.
    QFileIconProvider icons;
    fileIcon_ = icons.icon(QAbstractFileIconProvider::File);
    folderIcon_ = icons.icon(QAbstractFileIconProvider::Folder);
}

int FoundListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a valid parent is itself a row, and rows here have no
    // children.
    return parent.isValid() ? 0 : int(items_.size());
}

int FoundListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant FoundListModel::data(const QModelIndex& index, int role) const {
    // A row past the end gets an empty variant instead of indexing beyond items_.
    if (!index.isValid() || index.row() >= int(items_.size())) return {};
    const FoundItem& it = items_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() == NameColumn ? it.name : it.folder;
    if (role == Qt::DecorationRole && index.column() == NameColumn) return it.isFolder ? folderIcon_ : fileIcon_;
    return {};
}

QVariant FoundListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == NameColumn ? QStringLiteral("Name") : QStringLiteral("In Folder");
}

void FoundListModel::append(std::vector<FoundItem> items) {
    if (items.empty()) return;
    const int first = int(items_.size());
    // With 5 rows held and 3 appended, views are told of rows 5 to 7 before the vector grows.
    beginInsertRows({}, first, first + int(items.size()) - 1);
    items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    endInsertRows();
}

void FoundListModel::clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

}  // namespace search::ui
