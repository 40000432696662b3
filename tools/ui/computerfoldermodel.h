#pragma once
// The folder tree's model: one "Computer" node (the virtual folder with no
// path) holding the places of this machine (the root folder, the home folder,
// the mounted volumes), each with its folders below it, in one column.
//
// Every place has a file-system model of its own, which does the loading,
// watching, sorting and renaming. One model per place keeps each node's
// identity unambiguous: a folder reachable under "/" and under its volume
// appears in two places of the tree, and a source index always tells by its
// model which of them it belongs to.
#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QString>
#include <memory>
#include <vector>

class QFileSystemModel;

namespace tools { struct ComputerPlace; }

namespace tools::ui {

class SourceIndexMaker;

class ComputerFolderModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The places of this machine.
    explicit ComputerFolderModel(QObject* parent = nullptr);
    // Given places, for tests.
    ComputerFolderModel(const std::vector<ComputerPlace>& places, QObject* parent);
    ~ComputerFolderModel() override;

    QModelIndex computerIndex() const;
    bool isComputer(const QModelIndex& index) const;
    // A child of the Computer node.
    bool isPlace(const QModelIndex& index) const;
    // Empty for the Computer node and invalid indexes.
    QString filePath(const QModelIndex& index) const;
    // The node of an existing folder (created along the path on demand), or
    // invalid. It lies below the place of `near` when that place holds the
    // folder, else below the place with the longest path that holds it.
    QModelIndex indexForPath(const QString& path, const QModelIndex& near = QModelIndex()) const;

    // Hidden and system folders shown or not (names starting with ".").
    void setShowHidden(bool show);
    bool showHidden() const { return showHidden_; }
    // Whether folders may be renamed in place.
    void setReadOnly(bool readOnly);

    // The file-system model behind a node (nullptr for the Computer node).
    QFileSystemModel* sourceOf(const QModelIndex& index) const;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A folder's listing has been read (any place).
    void directoryLoaded(const QString& path);
    // A folder was renamed in place.
    void folderRenamed(const QString& folder, const QString& oldName, const QString& newName);

private:
    struct Place;
    // A folder below a place: its place and the source model's node pointer.
    struct NodeKey {
        int place;
        const void* node;
        bool operator==(const NodeKey&) const = default;
    };
    friend size_t qHash(const NodeKey& key, size_t seed) { return qHashMulti(seed, key.place, key.node); }

    // Node ids: 0 the Computer node, 1..places the places, then folders.
    quintptr placeId(int place) const { return quintptr(place) + 1; }
    int placeOfId(quintptr id) const;
    quintptr folderId(int place, const void* node) const;
    QModelIndex toProxy(int place, const QModelIndex& source) const;
    // The proxy parent of rows below a source parent, or invalid when that
    // parent lies outside the place (the source also lists its ancestors).
    QModelIndex proxyParentOf(int place, const QModelIndex& sourceParent) const;
    bool holds(int place, const QString& path) const;
    void connectSource(int place);
    void sourceLayoutAboutToBeChanged(int place);
    void sourceLayoutChanged(int place);

    std::vector<std::unique_ptr<Place>> places_;
    bool showHidden_ = true;
    // Folder nodes by id - 1 - places, and back. Never shrinks: a node
    // pointer the source reuses keeps its id, which is still unique.
    mutable std::vector<NodeKey> folders_;
    mutable QHash<NodeKey, quintptr> folderIds_;
    // Persistent indexes of one place and their source counterparts across a
    // layout change of that place's source.
    QList<QPair<QPersistentModelIndex, QPersistentModelIndex>> layoutIndexes_;
};

}  // namespace tools::ui
