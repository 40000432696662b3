/*
 * Presents one tree over several QFileSystemModel sources: an invisible root with a single
 * Computer node, one child per place, and below each place the folders its own source model lists.
 * Each internal id tells the node's kind: 0 for Computer, 1..places for places, and higher values
 * for folders. Folder ids are assigned on first use from the pair of place and source node
 * pointer, and they are never freed. Source signals are forwarded only for rows whose parent lies
 * inside the place. Source indexes are rebuilt from a stored node pointer through a
 * SourceIndexMaker, and each place has its own maker.
 */
#include "tools/ui/computerfoldermodel.h"

#include "tools/core/computerplaces.h"

#include <QAbstractProxyModel>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>

namespace tools::ui {

namespace {
const char* const kComputerCaption = "Computer";

// Folders and drives only, without the "." and ".." entries; showing hidden also adds hidden and
// system entries.
QDir::Filters folderFilter(bool showHidden) {
    QDir::Filters f = QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot;
    if (showHidden) f |= QDir::Hidden | QDir::System;
    return f;
}

bool isAtOrBelow(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/")) return path.startsWith(u'/');
    // A slash must follow the prefix, so "/home/ab" is not below "/home/a". The at() call stays in
    // range because a path that starts with the folder and differs from it is longer.
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}
}  // namespace

// Only a proxy model may make an index of another model from a node pointer;
// this one does nothing else.
class SourceIndexMaker final : public QAbstractProxyModel {
public:
    explicit SourceIndexMaker(QAbstractItemModel* source) { setSourceModel(source); }
    // createSourceIndex takes a non-const pointer, hence the cast; the node pointer comes from
    // folders_.
    QModelIndex make(int row, const void* node) const { return createSourceIndex(row, 0, const_cast<void*>(node)); }

    QModelIndex mapToSource(const QModelIndex&) const override { return {}; }
    QModelIndex mapFromSource(const QModelIndex&) const override { return {}; }
    QModelIndex index(int, int, const QModelIndex&) const override { return {}; }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex&) const override { return 0; }
    int columnCount(const QModelIndex&) const override { return 0; }
};

struct ComputerFolderModel::Place {
    QString path;
    QString caption;
    PlaceKind kind = PlaceKind::Volume;
    QFileSystemModel* fs = nullptr;
    std::unique_ptr<SourceIndexMaker> maker;
    QPersistentModelIndex root;  // the place's folder in its source
    bool pendingChange = false;  // a begin of rows was passed on, its end must be too
};

// Builds from the machine's current places.
ComputerFolderModel::ComputerFolderModel(QObject* parent) : ComputerFolderModel(currentComputerPlaces(), parent) {}

ComputerFolderModel::ComputerFolderModel(const std::vector<ComputerPlace>& places, QObject* parent)
    : QAbstractItemModel(parent) {
    for (const ComputerPlace& p : places) {
        auto place = std::make_unique<Place>();
        place->path = QString::fromStdString(p.path);
        place->caption = QString::fromStdString(p.caption);
        place->kind = p.kind;
        // Each source is a QObject child of this model and is deleted with it; the maker is owned
        // by its Place.
        place->fs = new QFileSystemModel(this);
        // Without a provider Qt 6 asks the icon theme, and there may be none.
        place->fs->setIconProvider(new QFileIconProvider);
        // showHidden_ starts true, so every place starts with hidden folders listed.
        place->fs->setFilter(folderFilter(showHidden_));
        // Folder names are edited in place after New Folder and with F2.
        place->fs->setReadOnly(false);
        // The model only fetches children once a root path has been set.
        place->fs->setRootPath(QString());
        place->maker = std::make_unique<SourceIndexMaker>(place->fs);
        // Kept persistent so it follows the source's row changes. If the folder is not found, the
        // index is invalid, and proxyParentOf then forwards nothing for this place.
        place->root = place->fs->index(place->path);
        places_.push_back(std::move(place));
        // Connected after push_back, so the place number is the last position.
        connectSource(int(places_.size()) - 1);
    }
}

ComputerFolderModel::~ComputerFolderModel() = default;

void ComputerFolderModel::connectSource(int place) {
    QFileSystemModel* fs = places_[size_t(place)]->fs;
    // The lambdas keep a reference to this field. That is valid because each Place lives on the
    // heap behind a unique_ptr, so growing places_ does not move it.
    bool& pending = places_[size_t(place)]->pendingChange;
    connect(fs, &QAbstractItemModel::rowsAboutToBeInserted, this, [this, place, &pending](const QModelIndex& p, int first, int last) {
        const QModelIndex parent = proxyParentOf(place, p);
        // Rows under folders outside the place, such as the ancestors the source also lists, are
        // dropped. pending records whether a begin went out, so the matching end is emitted only
        // then.
        if ((pending = parent.isValid())) beginInsertRows(parent, first, last);
    });
    connect(fs, &QAbstractItemModel::rowsInserted, this, [this, &pending] {
        if (pending) endInsertRows();
        pending = false;
    });
    connect(fs, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this, place, &pending](const QModelIndex& p, int first, int last) {
        const QModelIndex parent = proxyParentOf(place, p);
        if ((pending = parent.isValid())) beginRemoveRows(parent, first, last);
    });
    connect(fs, &QAbstractItemModel::rowsRemoved, this, [this, &pending] {
        if (pending) endRemoveRows();
        pending = false;
    });
    connect(fs, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this, place, &pending](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
                const QModelIndex source = proxyParentOf(place, from);
                const QModelIndex target = proxyParentOf(place, to);
                // A move is forwarded only when both its parents map into the place.
                if ((pending = source.isValid() && target.isValid())) beginMoveRows(source, first, last, target, row);
            });
    connect(fs, &QAbstractItemModel::rowsMoved, this, [this, &pending] {
        if (pending) endMoveRows();
        pending = false;
    });
    // A reset of any one source resets the whole tree, the Computer and place nodes included.
    connect(fs, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(fs, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(fs, &QAbstractItemModel::layoutAboutToBeChanged, this, [this, place] { sourceLayoutAboutToBeChanged(place); });
    connect(fs, &QAbstractItemModel::layoutChanged, this, [this, place] { sourceLayoutChanged(place); });
    connect(fs, &QAbstractItemModel::dataChanged, this,
            [this, place](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (topLeft.column() > 0) return;  // only the name column is shown
                if (!proxyParentOf(place, topLeft.parent()).isValid()) return;
                // bottomRight is taken at column 0 because the proxy has a single column.
                emit dataChanged(toProxy(place, topLeft), toProxy(place, bottomRight.siblingAtColumn(0)), roles);
            });
    // Re-emitted as this model's own signals, from every place.
    connect(fs, &QFileSystemModel::directoryLoaded, this, &ComputerFolderModel::directoryLoaded);
    connect(fs, &QFileSystemModel::fileRenamed, this, &ComputerFolderModel::folderRenamed);
}

void ComputerFolderModel::sourceLayoutAboutToBeChanged(int place) {
    emit layoutAboutToBeChanged();
    // Computer and place nodes are skipped because their rows never depend on a source's layout.
    // Each remaining index is paired with a persistent source index, which the source keeps up to
    // date through the change.
    layoutIndexes_.clear();
    for (const QModelIndex& proxy : persistentIndexList()) {
        if (isComputer(proxy) || isPlace(proxy) || placeOfId(proxy.internalId()) != place) continue;
        // The source index must be captured now, because mapToSource rebuilds it from the proxy
        // row, and that row becomes stale after the change.
        layoutIndexes_.append({QPersistentModelIndex(proxy), QPersistentModelIndex(mapToSource(proxy))});
    }
}

// A folder the source no longer shows (hidden ones, after the option went
// off) loses its index instead of landing on another node.
void ComputerFolderModel::sourceLayoutChanged(int place) {
    // Each updated source index is mapped back, which gives the proxy index its new row.
    for (const auto& [proxy, source] : std::as_const(layoutIndexes_))
        changePersistentIndex(proxy, source.isValid() ? toProxy(place, source) : QModelIndex());
    layoutIndexes_.clear();
    emit layoutChanged();
}

void ComputerFolderModel::setShowHidden(bool show) {
    // An unchanged value returns early, so no source is filtered again.
    if (show == showHidden_) return;
    showHidden_ = show;
    for (const auto& p : places_) p->fs->setFilter(folderFilter(show));
}

void ComputerFolderModel::setReadOnly(bool readOnly) {
    for (const auto& p : places_) p->fs->setReadOnly(readOnly);
}

int ComputerFolderModel::placeOfId(quintptr id) const {
    // With 3 places, id 2 decodes to place 1, and id 4 to folders_[0].place.
    if (id == 0) return -1;
    if (id <= places_.size()) return int(id - 1);
    // An id above the places is always one folderId handed out, so the position is in range.
    return folders_[id - 1 - places_.size()].place;
}

// Called from const methods such as index(), hence the mutable tables. A key seen before keeps its
// id.
quintptr ComputerFolderModel::folderId(int place, const void* node) const {
    const NodeKey key{place, node};
    auto it = folderIds_.constFind(key);
    if (it != folderIds_.constEnd()) return *it;
    folders_.push_back(key);
    // Computed after the push, so the first folder with 3 places gets id 4, which matches the
    // decoding in placeOfId.
    const quintptr id = quintptr(folders_.size() + places_.size());
    folderIds_.insert(key, id);
    return id;
}

QModelIndex ComputerFolderModel::computerIndex() const { return createIndex(0, 0, quintptr(0)); }

bool ComputerFolderModel::isComputer(const QModelIndex& index) const {
    // The model check keeps indexes of other models, whose internal id may also be 0, from
    // counting.
    return index.isValid() && index.model() == this && index.internalId() == 0;
}

bool ComputerFolderModel::isPlace(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.internalId() >= 1 &&
           index.internalId() <= places_.size();
}

QString ComputerFolderModel::filePath(const QModelIndex& index) const {
    if (!index.isValid() || isComputer(index)) return {};
    if (isPlace(index)) return places_[index.internalId() - 1]->path;
    return sourceOf(index)->filePath(mapToSource(index));
}

bool ComputerFolderModel::holds(int place, const QString& path) const {
    return isAtOrBelow(path, places_[size_t(place)]->path);
}

QModelIndex ComputerFolderModel::indexForPath(const QString& path, const QModelIndex& near) const {
    // Only a folder that exists now is looked up. cleanPath removes trailing slashes and dot
    // segments, so the prefix tests compare like with like.
    if (path.isEmpty() || !QFileInfo(path).isDir()) return {};
    const QString clean = QDir::cleanPath(path);
    // The caller's place is tried first, which keeps the result in the same branch of the tree.
    int place = near.isValid() && !isComputer(near) ? placeOfId(near.internalId()) : -1;
    if (place < 0 || !holds(place, clean)) {
        place = -1;
        // Otherwise the longest holding path wins: with places "/" and "/media/usb", the path
        // "/media/usb/docs" goes to "/media/usb".
        for (int p = 0; p < int(places_.size()); ++p)
            if (holds(p, clean) && (place < 0 || places_[size_t(p)]->path.size() > places_[size_t(place)]->path.size()))
                place = p;
    }
    if (place < 0) return {};
    // Returns invalid when the source has no node for the path.
    return toProxy(place, places_[size_t(place)]->fs->index(clean));
}

QFileSystemModel* ComputerFolderModel::sourceOf(const QModelIndex& index) const {
    const int place = index.isValid() && index.model() == this ? placeOfId(index.internalId()) : -1;
    return place < 0 ? nullptr : places_[size_t(place)]->fs;
}

QModelIndex ComputerFolderModel::toProxy(int place, const QModelIndex& source) const {
    // Other source columns have no counterpart here.
    if (!source.isValid() || source.column() != 0) return {};
    const Place& p = *places_[size_t(place)];
    // The place root appears as the place node, with the place number as its row, not as its
    // source row.
    if (source == p.root) return createIndex(place, 0, placeId(place));
    // Below the root, a folder keeps its source row and gets its id from the node pointer.
    return createIndex(source.row(), 0, folderId(place, source.internalPointer()));
}

QModelIndex ComputerFolderModel::proxyParentOf(int place, const QModelIndex& sourceParent) const {
    if (!sourceParent.isValid()) return {};
    const Place& p = *places_[size_t(place)];
    // Tested before the root's validity, then only parents at or below the place's path pass.
    // Under "/media/usb", the source parent "/media" fails, so its rows stay hidden.
    if (sourceParent == p.root) return toProxy(place, sourceParent);
    if (!p.root.isValid()) return {};
    // Every folder lies below "/": no path to build for the busiest place.
    if (p.path != QLatin1String("/") && !holds(place, p.fs->filePath(sourceParent))) return {};
    return toProxy(place, sourceParent);
}

QModelIndex ComputerFolderModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || isComputer(proxyIndex)) return {};
    const quintptr id = proxyIndex.internalId();
    // A place maps to its stored persistent root.
    if (isPlace(proxyIndex)) return places_[id - 1]->root;
    const NodeKey& key = folders_[id - 1 - places_.size()];
    // The source index is rebuilt from the proxy row and the stored node pointer, through that
    // place's own maker.
    return places_[size_t(key.place)]->maker->make(proxyIndex.row(), key.node);
}

QModelIndex ComputerFolderModel::mapFromSource(const QModelIndex& sourceIndex) const {
    // A source index belongs to the place whose model created it.
    for (int p = 0; p < int(places_.size()); ++p)
        if (sourceIndex.model() == places_[size_t(p)]->fs) return proxyParentOf(p, sourceIndex);
    return {};
}

QModelIndex ComputerFolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // The invisible root holds only the Computer node, at row 0.
    if (!parent.isValid()) return row == 0 ? computerIndex() : QModelIndex();
    if (isComputer(parent)) return row < int(places_.size()) ? createIndex(row, 0, placeId(row)) : QModelIndex();
    const QModelIndex source = mapToSource(parent);
    if (!source.isValid()) return {};
    const int place = placeOfId(parent.internalId());
    // Children come from the source and are mapped back, which assigns ids to folders seen for the
    // first time.
    return toProxy(place, places_[size_t(place)]->fs->index(row, 0, source));
}

QModelIndex ComputerFolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || isComputer(child)) return {};
    if (isPlace(child)) return computerIndex();
    const int place = placeOfId(child.internalId());
    // For a folder just below the place root, the source parent is the root, and toProxy turns it
    // into the place node.
    return toProxy(place, mapToSource(child).parent());
}

int ComputerFolderModel::rowCount(const QModelIndex& parent) const {
    // Just the Computer node.
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    if (isComputer(parent)) return int(places_.size());
    const QModelIndex source = mapToSource(parent);
    return source.isValid() ? sourceOf(parent)->rowCount(source) : 0;
}

int ComputerFolderModel::columnCount(const QModelIndex&) const { return 1; }

bool ComputerFolderModel::hasChildren(const QModelIndex& parent) const {
    // The Computer node and the invisible root always show an expander; for folders the source
    // decides, which allows lazy loading.
    if (!parent.isValid() || isComputer(parent)) return true;
    const QModelIndex source = mapToSource(parent);
    return source.isValid() && sourceOf(parent)->hasChildren(source);
}

bool ComputerFolderModel::canFetchMore(const QModelIndex& parent) const {
    const QModelIndex source = mapToSource(parent);
    return source.isValid() && sourceOf(parent)->canFetchMore(source);
}

void ComputerFolderModel::fetchMore(const QModelIndex& parent) {
    const QModelIndex source = mapToSource(parent);
    if (source.isValid()) sourceOf(parent)->fetchMore(source);
}

QVariant ComputerFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (isComputer(index)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return QString::fromLatin1(kComputerCaption);
        // The icon comes from the first place's provider; with no places, there is none.
        case Qt::DecorationRole: return places_.empty() ? QVariant() : QVariant(places_.front()->fs->iconProvider()->icon(QAbstractFileIconProvider::Computer));
        default: return {};
        }
    }
    if (isPlace(index)) {
        const Place& p = *places_[index.internalId() - 1];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return p.caption;
        case Qt::ToolTipRole: return p.path;
        case Qt::DecorationRole:
            // The home place shows its folder's own icon, and every other place shows a drive
            // icon.
            return p.kind == PlaceKind::Home ? p.fs->iconProvider()->icon(QFileInfo(p.path))
                                             : p.fs->iconProvider()->icon(QAbstractFileIconProvider::Drive);
        default: return {};
        }
    }
    // Every role of a folder node is answered by its source model.
    return sourceOf(index)->data(mapToSource(index), role);
}

bool ComputerFolderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || isComputer(index) || isPlace(index)) return false;
    // Renames go through the source model, which refuses them while it is read-only.
    return sourceOf(index)->setData(mapToSource(index), value, role);
}

// The Computer node and the places are selected, never renamed or dragged.
Qt::ItemFlags ComputerFolderModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    if (isComputer(index) || isPlace(index)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Folder flags come from the source, including the editable flag that in-place renaming needs.
    return sourceOf(index)->flags(mapToSource(index));
}

// The single column has no header text.
QVariant ComputerFolderModel::headerData(int, Qt::Orientation, int) const { return {}; }

}  // namespace tools::ui
