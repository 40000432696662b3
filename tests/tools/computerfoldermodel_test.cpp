/*
 * Checks the folder tree model that puts one Computer node on top, with the root, home and volume
 * places below it and real folders below each place, taken from a source model reached through
 * sourceOf. Tests build the model, find nodes with indexForPath and walk parents back up to
 * Computer. At each step mapToSource and mapFromSource must round-trip. Listing a folder is
 * asynchronous, so loadChildren calls fetchMore and waits for directoryLoaded before any rows are
 * counted. Hiding files or re-sorting the source must relay out the proxy, and persistent indexes
 * must stay on their folders or become invalid.
 */
#include "tools/ui/computerfoldermodel.h"

#include "base/drives.h"
#include "tools/core/computerplaces.h"

#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using tools::ui::ComputerFolderModel;

namespace {

// Converts the std::string paths that TempDir hands back into QString for the model's API.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Collects the display names of the parent's direct children and sorts them, so comparisons do not
// depend on the order in which the source lists or sorts rows.
QStringList childNames(const ComputerFolderModel& model, const QModelIndex& parent) {
    QStringList names;
    for (int r = 0; r < model.rowCount(parent); ++r) names << model.index(r, 0, parent).data().toString();
    names.sort();
    return names;
}

// Lists a folder the way the tree does on expanding it, and waits for the result.
void loadChildren(ComputerFolderModel& model, const QModelIndex& folder) {
    // The spy is made before fetchMore, so it is already listening when the listing starts.
    QSignalSpy loaded(&model, &ComputerFolderModel::directoryLoaded);
    // A folder that has nothing more to fetch returns at once, instead of waiting five seconds for
    // a signal that may never come.
    if (!model.canFetchMore(folder)) return;
    model.fetchMore(folder);
    // ASSERT inside a void helper returns only from the helper; the calling test goes on, but it
    // is already marked failed.
    ASSERT_TRUE(loaded.wait(5000));
}

}  // namespace

TEST(ComputerFolderModel, ComputerNodeHoldsTheRootFolder) {
    ComputerFolderModel model;
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_GE(model.rowCount(model.computerIndex()), 1);
    const QModelIndex computer = model.index(0, 0);
    EXPECT_TRUE(model.isComputer(computer));
    EXPECT_EQ(computer, model.computerIndex());
    EXPECT_EQ(computer.data().toString(), "Computer");
    // Computer stands for no folder, so filePath gives an empty string rather than a path.
    EXPECT_EQ(model.filePath(computer), "");
    EXPECT_FALSE(computer.parent().isValid());
    EXPECT_TRUE(model.flags(computer) & Qt::ItemIsSelectable);

    // "/" resolves to the root place node itself, row 0 under Computer, rather than to a folder
    // beneath some other place.
    const QModelIndex root = model.indexForPath("/");
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.row(), 0);
    EXPECT_EQ(root.parent(), computer);
    EXPECT_EQ(model.filePath(root), "/");
    EXPECT_EQ(root.data().toString(), "/");
    EXPECT_FALSE(model.isComputer(root));
    EXPECT_TRUE(model.isPlace(root));
    EXPECT_EQ(model.index(root.row(), 0, computer), root);
    EXPECT_FALSE(model.flags(root) & Qt::ItemIsEditable);
}

TEST(ComputerFolderModel, DeepFolderChainEndsAtComputer) {
    testsupport::TempDir dir;
    const QString deep = q(dir.mkdir("a/b/c"));
    ComputerFolderModel model;
    QModelIndex index = model.indexForPath(deep);
    ASSERT_TRUE(index.isValid());
    EXPECT_EQ(model.filePath(index), deep);
    EXPECT_EQ(model.filePath(index.parent()), q(dir.file("a/b")));
    int depth = 0;
    while (index.isValid() && !model.isComputer(index)) {
        // Every node on the way up must map to the source and back to the same proxy index.
        EXPECT_EQ(model.mapFromSource(model.mapToSource(index)), index);
        index = index.parent();
        ++depth;
    }
    EXPECT_TRUE(model.isComputer(index));
    // For a temp path such as /tmp/x/a/b/c, cleanPath leaves five slashes; c, b, a, x and tmp make
    // five steps, and the root place adds the sixth step before Computer.
    EXPECT_EQ(depth, QDir::cleanPath(deep).count('/') + 1);  // every folder, and "/" itself

    // A path that does not exist and an empty path both give an invalid index, not the nearest
    // existing folder.
    EXPECT_FALSE(model.indexForPath(q(dir.file("missing"))).isValid());
    EXPECT_FALSE(model.indexForPath("").isValid());
}

TEST(ComputerFolderModel, ListsFoldersOnlyAndFollowsTheHiddenOption) {
    testsupport::TempDir dir;
    dir.mkdir("shown");
    dir.mkdir(".hidden");
    dir.write("file.txt", "not a folder");
    ComputerFolderModel model;
    const QModelIndex top = model.indexForPath(q(dir.path()));
    loadChildren(model, top);
    // The file is left out although it is on disk, and the hidden folder is listed while the model
    // still shows hidden items.
    EXPECT_EQ(childNames(model, top), (QStringList{".hidden", "shown"}));

    // The hidden option is applied as a layout change, so the test waits for layoutChanged rather
    // than reading rows right after the call.
    QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
    model.setShowHidden(false);
    ASSERT_TRUE(relaid.wait(5000));
    EXPECT_EQ(childNames(model, top), QStringList{"shown"});
}

TEST(ComputerFolderModel, NewFolderOnDiskAppearsBelowItsParent) {
    testsupport::TempDir dir;
    dir.mkdir("first");
    ComputerFolderModel model;
    const QModelIndex top = model.indexForPath(q(dir.path()));
    loadChildren(model, top);
    ASSERT_EQ(model.rowCount(top), 1);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // mkdir goes through the source model behind top; mapping its result back must give a new
    // child of top in the proxy.
    const QModelIndex made = model.mapFromSource(model.sourceOf(top)->mkdir(model.mapToSource(top), "second"));
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(made.parent(), top);
    EXPECT_EQ(model.rowCount(top), 2);
    ASSERT_GE(inserted.count(), 1);
    // The first rowsInserted argument is the parent, and it must be the proxy's own index for top,
    // not the source's index.
    EXPECT_EQ(inserted.first().at(0).value<QModelIndex>(), top);
}

TEST(ComputerFolderModel, PersistentIndexesFollowTheSourceLayout) {
    testsupport::TempDir dir;
    for (const char* name : {"a", "b", "c", ".hidden"}) dir.mkdir(name);
    ComputerFolderModel model;
    EXPECT_EQ(model.columnCount(), 1);
    const QModelIndex top = model.indexForPath(q(dir.path()));
    loadChildren(model, top);

    // Computer is also held persistently, to show that a relayout of the source leaves the proxy's
    // own top node alone.
    const QPersistentModelIndex computer(model.computerIndex());
    const QPersistentModelIndex a(model.indexForPath(q(dir.file("a"))));
    const QPersistentModelIndex hidden(model.indexForPath(q(dir.file(".hidden"))));
    const int rowOfA = a.row();
    // Sorting descending moves a to another row; the persistent index must follow the folder, not
    // keep its old row number.
    model.sourceOf(top)->sort(0, Qt::DescendingOrder);
    EXPECT_NE(a.row(), rowOfA);
    EXPECT_EQ(model.filePath(a), q(dir.file("a")));
    EXPECT_TRUE(model.isComputer(computer));
    EXPECT_EQ(computer.column(), 0);

    QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
    model.setShowHidden(false);
    ASSERT_TRUE(relaid.wait(5000));
    EXPECT_FALSE(hidden.isValid());  // gone, not moved onto another node
    EXPECT_EQ(model.filePath(a), q(dir.file("a")));
    EXPECT_TRUE(model.isComputer(computer));
}

// What a user sees under Computer on this machine: the root folder, the home
// folder and every mounted volume the drive buttons offer.
TEST(ComputerFolderModel, ComputerNodeListsRootHomeAndVolumesOfThisMachine) {
    ComputerFolderModel model;
    const QModelIndex computer = model.computerIndex();
    QStringList paths;
    for (int r = 0; r < model.rowCount(computer); ++r) paths << model.filePath(model.index(r, 0, computer));
    ASSERT_FALSE(paths.isEmpty());
    // Root always comes first; home is checked only when it is not "/" itself, since a home at the
    // root adds no separate place.
    EXPECT_EQ(paths.front(), "/");
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != "/") {
        EXPECT_TRUE(paths.contains(home)) << home.toStdString();
    }
    // Every mount point reported by the drive list must appear, and removeDuplicates returning 0
    // shows that no path is listed twice.
    for (const base::Drive& d : base::currentDrives())
        EXPECT_TRUE(paths.contains(QString::fromStdString(d.mountPoint))) << d.mountPoint;
    EXPECT_EQ(paths.removeDuplicates(), 0);
}

// A folder under two places (its volume and "/") is two nodes; each keeps to
// its own place, and a path is found under the place the caller is in.
TEST(ComputerFolderModel, FolderBelowTwoPlacesKeepsToEach) {
    testsupport::TempDir dir;
    const QString volume = q(dir.mkdir("volume"));
    const QString inner = q(dir.mkdir("volume/inner/deeper"));
    // The model is given its two places directly, so this test does not depend on the drives of
    // the machine it runs on.
    ComputerFolderModel model({{"/", "/", tools::PlaceKind::Root}, {volume.toStdString(), "volume", tools::PlaceKind::Volume}},
                              nullptr);
    const QModelIndex computer = model.computerIndex();
    ASSERT_EQ(model.rowCount(computer), 2);
    const QModelIndex place = model.index(1, 0, computer);
    EXPECT_EQ(place.data().toString(), "volume");
    EXPECT_EQ(model.filePath(place), volume);

    const QModelIndex underPlace = model.indexForPath(inner);  // the longest place holding it
    ASSERT_TRUE(underPlace.isValid());
    // inner holds volume/inner/deeper, so the node's parent is inner and its grandparent is the
    // volume place.
    EXPECT_EQ(underPlace.parent().parent(), place);
    // Giving the root place as the second argument looks up the same path under "/", which yields
    // a separate node for the same folder.
    const QModelIndex underRoot = model.indexForPath(inner, model.indexForPath("/"));
    ASSERT_TRUE(underRoot.isValid());
    EXPECT_NE(underRoot, underPlace);
    EXPECT_EQ(model.filePath(underRoot), inner);
    int depth = 0;
    for (QModelIndex i = underRoot; !model.isComputer(i); i = i.parent()) ++depth;
    // Found under "/", the chain counts one step per folder plus the root place, as in the
    // deep-chain test.
    EXPECT_EQ(depth, QDir::cleanPath(inner).count('/') + 1);

    loadChildren(model, place);
    EXPECT_EQ(childNames(model, place), QStringList{"inner"});
    // After the place's children load, the node found earlier under the volume still round-trips
    // through its source.
    EXPECT_EQ(model.mapFromSource(model.mapToSource(underPlace)), underPlace);
}
