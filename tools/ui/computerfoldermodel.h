#pragma once
// The folder tree's model: one "Computer" node (the virtual folder with no
// path) holding the file system's folders below it, in one column. The
// file-system model does the loading, watching, sorting and renaming; this
// proxy adds the node and forwards the rest.
#include <QAbstractProxyModel>
#include <QList>
#include <QPair>
#include <QPersistentModelIndex>

class QFileSystemModel;

namespace tools::ui {

class ComputerFolderModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit ComputerFolderModel(QObject* parent = nullptr);

    QFileSystemModel* fileSystem() const { return fs_; }

    QModelIndex computerIndex() const;
    bool isComputer(const QModelIndex& index) const;
    // Empty for the Computer node and invalid indexes.
    QString filePath(const QModelIndex& index) const;
    // The node of an existing folder (created along the path on demand), or invalid.
    QModelIndex indexForPath(const QString& path) const;

    // Hidden and system folders shown or not (names starting with ".").
    void setShowHidden(bool show);
    bool showHidden() const { return showHidden_; }

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Where rows below a source parent appear here: the source's invisible
    // root is the Computer node.
    QModelIndex proxyParent(const QModelIndex& sourceParent) const;
    QModelIndex sourceParent(const QModelIndex& proxyParent) const;
    void connectSource();
    void sourceLayoutAboutToBeChanged();
    void sourceLayoutChanged();

    QFileSystemModel* fs_;
    bool showHidden_ = true;
    // Persistent indexes (not the Computer node, which never moves) and their
    // source counterparts across a layout change of the source.
    QList<QPair<QPersistentModelIndex, QPersistentModelIndex>> layoutIndexes_;
};

}  // namespace tools::ui
