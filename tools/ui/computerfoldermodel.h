#pragma once
// The folder tree's model: one "Computer" node (the virtual folder with no
// path) holding the file system's folders below it. The file-system model
// does the loading, watching and renaming; this proxy only adds the node.
#include <QIdentityProxyModel>

class QFileSystemModel;

namespace tools::ui {

class ComputerFolderModel : public QIdentityProxyModel {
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
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QFileSystemModel* fs_;
    bool showHidden_ = true;
};

}  // namespace tools::ui
