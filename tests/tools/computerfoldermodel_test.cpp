#include "tools/ui/computerfoldermodel.h"

#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using tools::ui::ComputerFolderModel;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QStringList childNames(const ComputerFolderModel& model, const QModelIndex& parent) {
    QStringList names;
    for (int r = 0; r < model.rowCount(parent); ++r) names << model.index(r, 0, parent).data().toString();
    names.sort();
    return names;
}

// Lists a folder the way the tree does on expanding it, and waits for the result.
void loadChildren(ComputerFolderModel& model, const QModelIndex& folder) {
    QSignalSpy loaded(model.fileSystem(), &QFileSystemModel::directoryLoaded);
    if (!model.canFetchMore(folder)) return;
    model.fetchMore(folder);
    ASSERT_TRUE(loaded.wait(5000));
}

}  // namespace

TEST(ComputerFolderModel, ComputerNodeHoldsTheRootFolder) {
    ComputerFolderModel model;
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex computer = model.index(0, 0);
    EXPECT_TRUE(model.isComputer(computer));
    EXPECT_EQ(computer, model.computerIndex());
    EXPECT_EQ(computer.data().toString(), "Computer");
    EXPECT_EQ(model.filePath(computer), "");
    EXPECT_FALSE(computer.parent().isValid());
    EXPECT_TRUE(model.flags(computer) & Qt::ItemIsSelectable);

    const QModelIndex root = model.indexForPath("/");
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.parent(), computer);
    EXPECT_EQ(model.filePath(root), "/");
    EXPECT_FALSE(model.isComputer(root));
    EXPECT_EQ(model.index(root.row(), 0, computer), root);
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
        EXPECT_EQ(model.mapFromSource(model.mapToSource(index)), index);
        index = index.parent();
        ++depth;
    }
    EXPECT_TRUE(model.isComputer(index));
    EXPECT_EQ(depth, QDir::cleanPath(deep).count('/') + 1);  // every folder, and "/" itself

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
    EXPECT_EQ(childNames(model, top), (QStringList{".hidden", "shown"}));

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
    const QModelIndex made = model.mapFromSource(model.fileSystem()->mkdir(model.mapToSource(top), "second"));
    ASSERT_TRUE(made.isValid());
    EXPECT_EQ(made.parent(), top);
    EXPECT_EQ(model.rowCount(top), 2);
    ASSERT_GE(inserted.count(), 1);
    EXPECT_EQ(inserted.first().at(0).value<QModelIndex>(), top);
}

TEST(ComputerFolderModel, PersistentIndexesFollowTheSourceLayout) {
    testsupport::TempDir dir;
    for (const char* name : {"a", "b", "c", ".hidden"}) dir.mkdir(name);
    ComputerFolderModel model;
    EXPECT_EQ(model.columnCount(), 1);
    const QModelIndex top = model.indexForPath(q(dir.path()));
    loadChildren(model, top);

    const QPersistentModelIndex computer(model.computerIndex());
    const QPersistentModelIndex a(model.indexForPath(q(dir.file("a"))));
    const QPersistentModelIndex hidden(model.indexForPath(q(dir.file(".hidden"))));
    const int rowOfA = a.row();
    model.fileSystem()->sort(0, Qt::DescendingOrder);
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
