// Pane behaviour other than keys: status texts, lists, mask, sorting, views, linking.
#include "panefixture.h"

#include "panes/ui/drivebar.h"
#include "panes/ui/favoritesbar.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/filemaskbox.h"
#include "panes/ui/panesplitter.h"
#include "panes/ui/shellcombo.h"
#include "panes/ui/shelllist.h"
#include "panes/ui/shelltree.h"
#include "tools/ui/computerfoldermodel.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStorageInfo>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <unistd.h>

using namespace panes;
using namespace panetest;

namespace {

QStringList names(const FilePane& pane) {
    QStringList out;
    for (int r = 0; r < pane.listModel()->rowCount(); ++r) out.append(pane.listModel()->entry(r).name);
    return out;
}

struct Panes : ::testing::Test {
    Tree tree;
    FilePane primary{PaneRole::Primary};
    FilePane extra{PaneRole::Extra};
    testsupport::FakePrompts prompts;
    QStringList messages() const { return messagesOf(prompts); }
    void SetUp() override {
        FilePane::link(primary, extra);
        for (FilePane* p : {&primary, &extra}) p->setPrompts(&prompts);
    }
};

}  // namespace

TEST_F(Panes, FolderChangeUpdatesTextsCaptionAndRecentList) {
    QSignalSpy caption(&primary, &FilePane::captionChanged);
    QSignalSpy changed(&primary, &FilePane::folderChanged);
    ASSERT_TRUE(showFolder(primary, tree.a));
    EXPECT_EQ(primary.currentFolder(), tree.a);
    EXPECT_EQ(caption.last().at(0).toString(), tree.a) << "the window title follows the primary folder";
    EXPECT_EQ(changed.last().at(0).toString(), tree.a);
    EXPECT_EQ(primary.statusText(0), " 4 object(s) ");
    EXPECT_EQ(primary.statusText(1), " 0 object(s) selected");
    EXPECT_TRUE(primary.statusText(2).startsWith(" " + QStorageInfo(tree.a).rootPath() + " "));
    EXPECT_TRUE(primary.statusText(2).endsWith("% free"));
    EXPECT_EQ(QDir::currentPath(), tree.a) << "the process follows the folder";
    ASSERT_FALSE(primary.recentFolders().items().empty());
    EXPECT_EQ(q(primary.recentFolders().items().front()), tree.a);

    ASSERT_TRUE(showFolder(extra, tree.b));
    EXPECT_EQ(extra.findChild<QLabel*>("ExtraCaption")->text(), " " + tree.b);
    EXPECT_EQ(q(extra.recentFolders().items().front()), tree.b);
    for (const auto& f : primary.recentFolders().items()) EXPECT_NE(q(f), tree.b) << "the lists are separate";
}

TEST_F(Panes, ControlsCarryTheirNames) {
    for (const char* name : {"ShellTree1", "ShellCombo1", "ShellList1", "FMStatusBar", "FMSplitter"})
        EXPECT_NE(primary.findChild<QWidget*>(name), nullptr) << name;
    for (const char* name : {"ShellTree2", "ShellCombo2", "ShellList2", "FMStatusBar2", "SplitterFMExtra"})
        EXPECT_NE(extra.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(primary.recentFolders().section(), "FMMRUList");
    EXPECT_EQ(extra.recentFolders().section(), "FM2MRUList");
    EXPECT_EQ(primary.favorites().section(), "FAVMRUList");
    EXPECT_EQ(extra.favorites().section(), "FAV2MRUList");
}

// The select helper clears the selection and selects the wanted rows through the model, then calls
// updateSelectionText itself before the status text is read.
TEST_F(Panes, SelectionTextFollowsTheSizeOptions) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    // Separators come from the system locale, so the expected texts hold under any locale.
    const QString dec = QLocale::system().decimalPoint();
    const QString group = QLocale::system().groupSeparator();
    auto select = [&](const QStringList& wanted) {
        primary.list()->selectionModel()->clearSelection();
        for (int r = 0; r < primary.listModel()->rowCount(); ++r)
            if (wanted.contains(primary.listModel()->entry(r).name))
                primary.list()->selectionModel()->select(primary.listModel()->index(r, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        primary.updateSelectionText();
    };
    select({"one.txt"});
    // one.txt holds 1536 bytes, and 1536 / 1024 gives the 1.5 KB shown here.
    EXPECT_EQ(primary.statusText(1), " 1 object(s) selected (1" + dec + "5 KB)");
    primary.setShowRealSize(true);
    // With real sizes on, the exact byte count is shown with the locale's group separator.
    EXPECT_EQ(primary.statusText(1), " 1 object(s) selected (1" + group + "536 bytes)");
    primary.setShowRealSize(false);
    select({"two.txt", ".hidden"});
    // two.txt and .hidden are both empty, so the selection totals 0 bytes.
    EXPECT_EQ(primary.statusText(1), " 2 object(s) selected (0 bytes)");
    select({"one.txt", "sub"});
    // While folder size is off, the selected folder sub adds nothing to the total.
    EXPECT_EQ(primary.statusText(1), " 2 object(s) selected (1" + dec + "5 KB)");
    primary.setShowFolderSize(true);
    // With folder size on, sub's 100 bytes are added: 1636 / 1024 is about 1.598, which is shown
    // as 1.6 KB.
    EXPECT_EQ(primary.statusText(1), " 2 object(s) selected (1" + dec + "6 KB)") << "1536 + 100 bytes";
    primary.setShowSelectedSize(false);
    // Turning off the selected size drops the bracketed total entirely.
    EXPECT_EQ(primary.statusText(1), " 2 object(s) selected");
}

// Changing the hidden option refills the list asynchronously, so the test waits for the fill
// before reading names.
TEST_F(Panes, HiddenItemsFollowTheOption) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    EXPECT_TRUE(names(primary).contains(".hidden"));
    primary.setShowHidden(false);
    ASSERT_TRUE(waitFilled(primary));
    EXPECT_FALSE(names(primary).contains(".hidden"));
    // The count drops from 4 to 3 once .hidden is left out.
    EXPECT_EQ(primary.statusText(0), " 3 object(s) ");
}

// The mask box is built on the primary pane only, so the extra pane's list must stay unfiltered.
TEST_F(Panes, MaskBoxFiltersThePrimaryListOnly) {
    FileMaskBox box(&primary);
    ASSERT_TRUE(showFolder(primary, tree.a));
    ASSERT_TRUE(showFolder(extra, tree.a));
    box.edit()->setText("*.TXT");
    // The spy is made before Return is pressed, and the fill may finish before keyClick returns,
    // so count is checked before waiting.
    QSignalSpy filled(&primary, &FilePane::listFilled);
    QTest::keyClick(box.edit(), Qt::Key_Return);
    ASSERT_TRUE(filled.count() > 0 || filled.wait(5000));
    // The upper-case mask still matches the lower-case .txt names, and .hidden does not match it.
    EXPECT_EQ(names(primary), (QStringList{"sub", "one.txt", "two.txt"})) << "folders are never masked";
    // An applied mask goes to the front of the pane's recent masks.
    EXPECT_EQ(q(primary.recentMasks().items().front()), "*.TXT");
    EXPECT_EQ(names(extra).size(), 4) << "the extra list shows every file";

    box.edit()->clear();
    QTest::keyClick(box.edit(), Qt::Key_Return);
    // An empty mask entered with Return is turned into "*".
    EXPECT_EQ(box.edit()->text(), "*");
    ASSERT_TRUE(waitFilled(primary));
    EXPECT_EQ(names(primary).size(), 4);

    // The drop-down is rebuilt from the recent masks, and each entry is numbered with an ampersand
    // accelerator.
    box.rebuildDropDown();
    QList<QAction*> entries = box.dropDown()->actions();
    // The entry helper returns nullptr when no action has the given text.
    auto entry = [&](const QString& text) {
        for (QAction* a : entries)
            if (a->text() == text) return a;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(entry("&1 *.TXT"), nullptr);
    entry("&1 *.TXT")->trigger();
    EXPECT_EQ(box.edit()->text(), "*.TXT");
    ASSERT_TRUE(waitFilled(primary));
    EXPECT_EQ(names(primary).size(), 3);
    entry("All Files")->trigger();
    EXPECT_EQ(box.edit()->text(), "*");
    // Clear List empties the recent masks that the drop-down is built from.
    entry("Clear List")->trigger();
    EXPECT_TRUE(primary.recentMasks().items().empty());
}

TEST_F(Panes, SortIsRememberedAcrossRefills) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    // The header click is emitted directly, and processEvents runs whatever it set off before the
    // sort state is checked.
    emit primary.list()->header()->sectionClicked(ColSize);
    QCoreApplication::processEvents();
    EXPECT_EQ(primary.sortColumn(), ColSize);
    // The first click on a new column sorts ascending, and a second click on the same column
    // reverses it.
    EXPECT_FALSE(primary.sortDescending());
    emit primary.list()->header()->sectionClicked(ColSize);
    QCoreApplication::processEvents();
    // one.txt (1536 bytes) leads the files, and two.txt and .hidden, both 0 bytes, follow in
    // reversed name order.
    EXPECT_TRUE(primary.sortDescending());
    // Folders stay first; equal sizes fall back to the name, reversed with the rest.
    EXPECT_EQ(names(primary), (QStringList{"sub", "one.txt", "two.txt", ".hidden"}));

    // Leaving for b and coming back forces a fresh fill of a, which must keep the column and
    // direction.
    ASSERT_TRUE(showFolder(primary, tree.b));
    ASSERT_TRUE(showFolder(primary, tree.a));
    EXPECT_EQ(primary.sortColumn(), ColSize);
    EXPECT_TRUE(primary.sortDescending());
    EXPECT_EQ(primary.list()->header()->sortIndicatorSection(), ColSize);

    // "Sort By" on the current column reverses only until the next fill.
    primary.rebuildSortByMenu();
    const QList<QAction*> sortBy = primary.sortByMenu()->actions();
    // The Sort By menu has four entries, one per column, with Size at index 1.
    ASSERT_EQ(sortBy.size(), 4);
    EXPECT_EQ(sortBy[1]->text(), "Size");
    EXPECT_TRUE(sortBy[1]->isChecked());
    // Triggering the checked current column flips the direction for the current list only.
    sortBy[1]->trigger();
    EXPECT_FALSE(primary.sortDescending());
    QSignalSpy filled(&primary, &FilePane::listFilled);
    // A refresh refills the list, and the stored descending direction comes back.
    primary.refresh();
    ASSERT_TRUE(filled.wait(5000));
    EXPECT_TRUE(primary.sortDescending());

    // Settings restore column and direction.
    primary.setSortColumn(ColName);
    primary.setSortDescending(false);
    // The setters re-sort the list at once, so the order is checked without waiting for a fill.
    EXPECT_EQ(names(primary), (QStringList{"sub", ".hidden", "one.txt", "two.txt"}));
}

TEST_F(Panes, NamesSortByTheValueOfTheirNumbers) {
    testsupport::TempDir dir;
    for (const char* n : {"f10", "f2", "F3", "f100", "f1", "a", "f02x", "f2x", "v1.10", "v1.9", "b-1"})
        dir.write(n, "");
    ASSERT_TRUE(showFolder(primary, QString::fromStdString(dir.path())));
    // Digit runs compare by value, so f2 < f10 < f100 and v1.9 < v1.10, and case is ignored, which
    // places F3 between f2x and f10.
    const QStringList natural{"a", "b-1", "f1", "f2", "f02x", "f2x", "F3", "f10", "f100", "v1.9", "v1.10"};
    EXPECT_EQ(names(primary), natural);
    emit primary.list()->header()->sectionClicked(ColName);  // descending: the same order reversed
    QCoreApplication::processEvents();
    QStringList reversed = natural;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(names(primary), reversed);
}

// A large list is put in order on a worker: the window goes on meanwhile, a
// second header click during the first sort wins, and the order is the one a
// small list gets at once (folders first, then the column, then the name).
TEST_F(Panes, LargeListSortsOnAWorkerAndTheLastClickWins) {
    testsupport::TempDir dir;
    const int files = 20500;  // above the size sorted at once
    const char* exts[] = {"txt", "jpg", "c", ""};
    for (int i = 0; i < files; ++i) {
        // Extensions cycle every four files, and the fourth is empty, so that name gets no dot;
        // each file holds i % 7 bytes, from 0 to 6.
        const std::string name = "f" + std::to_string(i) + (*exts[i % 4] ? std::string(".") + exts[i % 4] : "");
        dir.write(name, std::string(size_t(i % 7), 'x'));
    }
    dir.mkdir("zfolder");
    ASSERT_TRUE(showFolder(primary, QString::fromStdString(dir.path())));
    FileListModel* model = primary.listModel();
    // The extra row is the single folder, zfolder.
    ASSERT_EQ(model->rowCount(), files + 1);

    primary.setSortColumn(ColType);
    // The sort runs on a worker, so it is still going when setSortColumn returns.
    EXPECT_TRUE(model->isSorting());
    // Two more changes arrive during that sort, and the finished spec must reflect only the last
    // of them.
    primary.setSortColumn(ColSize);
    primary.setSortDescending(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isSorting(); }, 20000));
    EXPECT_EQ(model->sortSpec().column, ColSize);
    EXPECT_EQ(model->entry(0).name, "zfolder");
    // The loop starts at row 2 because row 0 is the folder, and each file row is compared with the
    // row above it.
    for (int r = 2; r < model->rowCount(); ++r) {
        const FileEntry& a = model->entry(r - 1);
        const FileEntry& b = model->entry(r);
        // Ties on size fall back to sortKey, which is descending too.
        ASSERT_TRUE(a.size > b.size || (a.size == b.size && a.sortKey > b.sortKey)) << r;
    }
    // Size 6 needs i % 7 == 6; since 20496 is 7 * 2928, the largest such i below 20500 is 20495.
    EXPECT_EQ(model->entry(1).name, "f20495") << "the largest size, its highest name";

    // Switching to Type keeps the descending direction.
    primary.setSortColumn(ColType);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isSorting(); }, 20000));
    QStringList types;
    // Runs of equal type are collapsed, so a type that appears in two separate runs would leave a
    // duplicate and fail the sorted comparison below.
    for (int r = 1; r < model->rowCount(); ++r) {
        const QString t = typeNameOf(model->entry(r)).toLower();
        if (types.isEmpty() || types.back() != t) types.append(t);
    }
    QStringList descending = types;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(types, descending) << "each type in one run, in reverse order of its text";
}

TEST_F(Panes, ColumnsFitTheListUntilWidthsAreStored) {
    testsupport::TempDir dir;
    dir.write("a rather long file name that needs room.txt", "x");
    primary.resize(900, 500);
    primary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&primary));
    // Zero widths mean that nothing is stored, so the pane fits the columns itself.
    primary.setColumnWidths({0, 0, 0, 0});  // nothing stored yet
    ASSERT_TRUE(showFolder(primary, QString::fromStdString(dir.path())));
    QCoreApplication::processEvents();
    QTreeView* details = primary.list()->detailsView();
    const QList<int> fitted = primary.columnWidths();
    for (int c = 1; c < ColumnCount; ++c) {
        // The cast reaches sizeHintForColumn through QAbstractItemView, where it is public, while
        // the virtual call still runs QTreeView's version.
        EXPECT_GE(fitted[c], static_cast<QAbstractItemView*>(details)->sizeHintForColumn(c)) << "column " << c << " shows its contents whole";
        EXPECT_LT(fitted[c], fitted[0]) << "column " << c;
    }
    // A 2-pixel tolerance allows for rounding when the width is spread over the columns.
    EXPECT_NEAR(fitted[0] + fitted[1] + fitted[2] + fitted[3], details->viewport()->width(), 2)
        << "the Name column takes the spare width";

    primary.setColumnWidths({300, 90, 140, 160});
    // Once widths are stored, resizing must not refit the columns.
    primary.resize(700, 500);  // a fitting list would follow this
    QCoreApplication::processEvents();
    EXPECT_EQ(primary.columnWidths(), (QList<int>{300, 90, 140, 160})) << "stored widths are honoured";
}

TEST_F(Panes, VanishedRecentFolderIsRemovedWithMessage) {
    const QString gone = q(tree.tmp.mkdir("gone"));
    ASSERT_TRUE(showFolder(primary, gone));
    ASSERT_TRUE(showFolder(primary, tree.a));
    // The folder is removed after leaving it, and a is now at the front, so the removed folder
    // sits at index 1.
    QDir().rmdir(gone);
    ASSERT_EQ(q(primary.recentFolders().items()[1]), gone);
    primary.chooseRecentFolder(1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "\r\nCould not find the folder: \r\n" + gone);
    // A failed recent choice leaves the current folder where it was.
    EXPECT_EQ(primary.currentFolder(), tree.a);
    for (const auto& f : primary.recentFolders().items()) EXPECT_NE(q(f), gone);
}

TEST_F(Panes, FavouritesListsAreIndependent) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    ASSERT_TRUE(showFolder(extra, tree.b));
    primary.addCurrentToFavorites();
    extra.addCurrentToFavorites();
    ASSERT_TRUE(showFolder(extra, tree.c));
    // Index 0 is extra's only favourite, b, added while extra showed it.
    extra.chooseFavorite(0);
    EXPECT_EQ(extra.currentFolder(), tree.b);
    ASSERT_EQ(primary.favorites().items().size(), 1u);
    EXPECT_EQ(q(primary.favorites().items()[0]), tree.a);
    // Only extra's current folder, b, is removed, and primary's list keeps a.
    extra.removeCurrentFromFavorites();
    EXPECT_TRUE(extra.favorites().items().empty());
    EXPECT_EQ(primary.favorites().items().size(), 1u);
}

TEST_F(Panes, SplitterDoubleClickHidesAndRestoresBothTrees) {
    primary.resize(900, 400);
    extra.resize(900, 400);
    primary.show();
    extra.show();
    primary.setTreeWidth(180);
    extra.setTreeWidth(150);
    // One double click collapses the trees of both linked panes and remembers primary's 180 as the
    // restore position.
    emit primary.splitter()->handleDoubleClicked();
    EXPECT_EQ(primary.treeWidth(), 0);
    EXPECT_EQ(extra.treeWidth(), 0);
    EXPECT_EQ(primary.splitterRestorePos(), 180);
    // Restoring gives both panes the remembered 180, not extra's own 150.
    emit extra.splitter()->handleDoubleClicked();
    EXPECT_EQ(primary.treeWidth(), 180);
    EXPECT_EQ(extra.treeWidth(), 180);
}

TEST_F(Panes, SwapPathsExchangesTheFolders) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    ASSERT_TRUE(showFolder(extra, tree.b));
    FilePane::swapPaths(primary, extra);
    EXPECT_EQ(primary.currentFolder(), tree.b);
    EXPECT_EQ(extra.currentFolder(), tree.a);
}

TEST_F(Panes, ThumbnailsDisableTheViewChoicesAndRestoreTheStyle) {
    primary.setViewStyle(ShellList::SmallIcons);
    extra.setViewStyle(ShellList::SmallIcons);
    QMenu* view = nullptr;
    // The View submenu is found by its text and by having a menu of its own.
    for (QAction* a : primary.listPopupMenu()->actions())
        if (a->menu() && a->text() == "View") view = a->menu();
    ASSERT_NE(view, nullptr);
    QAction* thumbs = nullptr;
    for (QAction* a : primary.listPopupMenu()->actions())
        if (a->text() == "Thumbnails") thumbs = a;
    ASSERT_NE(thumbs, nullptr);
    // The linked pane follows the thumbnails toggle, and while thumbnails are on, the View choices
    // are disabled.
    thumbs->trigger();
    EXPECT_TRUE(primary.thumbnails());
    EXPECT_TRUE(extra.thumbnails()) << "the other pane follows";
    EXPECT_FALSE(view->isEnabled());
    thumbs->trigger();
    EXPECT_FALSE(extra.thumbnails());
    EXPECT_TRUE(view->isEnabled());
    // Turning thumbnails off brings back the small-icons style together with its 16x16 icon size.
    EXPECT_EQ(primary.viewStyle(), ShellList::SmallIcons);
    EXPECT_EQ(primary.list()->iconView()->iconSize(), QSize(16, 16));
}

TEST_F(Panes, ThumbnailsAreMadeOffTheUiThread) {
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(tree.a + "/pic.png"));
    ASSERT_TRUE(showFolder(primary, tree.a));
    primary.setThumbnails(true);
    const int row = primary.listModel()->rowOf("pic.png");
    ASSERT_GE(row, 0);
    const QModelIndex idx = primary.listModel()->index(row, 0);
    // The icon is captured first, and the test waits for its cacheKey to change, because the
    // thumbnail arrives after the fill.
    const QIcon before = idx.data(Qt::DecorationRole).value<QIcon>();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return idx.data(Qt::DecorationRole).value<QIcon>().cacheKey() != before.cacheKey();
    }, 5000));
    const QSize made = idx.data(Qt::DecorationRole).value<QIcon>().availableSizes().value(0);
    // The 64x32 image is scaled to 100 wide with its 2:1 ratio kept, giving 100x50.
    EXPECT_EQ(made, QSize(100, 50));
}

TEST(FavoritesBarTest, ButtonsDropAndSetFavoritePopup) {
    Tree tree;
    FavoritesBar bar;
    testsupport::FakePrompts prompts;
    auto messages = [&] { return messagesOf(prompts); };
    QMenu* opened = nullptr;
    bar.setPrompts(&prompts);
    // openPopup is replaced, so no real menu is shown and the menu that would open is recorded.
    bar.openPopup = [&](QMenu* m) { opened = m; };
    QSignalSpy chosen(&bar, &FavoritesBar::favoriteChosen);

    EXPECT_EQ(bar.button(1)->objectName(), "sbtnFav1");
    EXPECT_EQ(bar.button(1)->toolTip(), "Empty");
    // Button 4 has no favourite yet, so clicking it only prompts with a message.
    bar.button(4)->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "\r\nFavorite 4 not set. Drag-n-drop a folder to set.");

    // A drop that includes a file is refused with a message and opens no popup.
    bar.dropPaths({tree.a + "/one.txt", tree.b});
    EXPECT_EQ(messages().last(), "\r\nYou must drop a folder to set the Favorite buttons.");
    EXPECT_EQ(opened, nullptr);

    // Dropping folders opens the set-favorite menu, with five entries, one per button.
    bar.dropPaths({tree.b, tree.c});
    ASSERT_EQ(opened, bar.setFavoriteMenu());
    const QList<QAction*> entries = opened->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[1]->text(), "Set Favorite 2");
    // The status tip shows the button's current value and the first dropped folder, b, as the new
    // one.
    EXPECT_EQ(entries[1]->statusTip(), "Currently: Not Set    Set to: " + tree.b);
    entries[1]->trigger();
    EXPECT_EQ(bar.hint(2), tree.b);
    EXPECT_EQ(bar.button(2)->toolTip(), tree.b);
    // Opening a set favourite emits favoriteChosen with its folder.
    bar.openFavorite(2);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), tree.b);
}

TEST_F(Panes, UpFromTheRootShowsTheComputerFolder) {
    ASSERT_TRUE(showFolder(primary, "/"));
    const size_t recentBefore = primary.recentFolders().items().size();
    QSignalSpy caption(&primary, &FilePane::captionChanged);
    QSignalSpy filled(&primary, &FilePane::listFilled);
    // Going up from "/" leads to the virtual Computer folder, whose path is empty.
    primary.up();
    ASSERT_TRUE(filled.count() > 0 || filled.wait(5000));
    EXPECT_EQ(primary.currentFolder(), "");
    EXPECT_EQ(caption.last().at(0).toString(), "Computer");
    EXPECT_EQ(primary.statusText(2), "") << "a folder without a path has no drive space";
    // The virtual folder is not added to the recent list, so its size is unchanged.
    EXPECT_EQ(primary.recentFolders().items().size(), recentBefore) << "the virtual folder is not remembered";
    EXPECT_FALSE(primary.canGoUp());
    bool root = false;
    // Any row whose path is "/" shows that the volumes are listed.
    for (int r = 0; r < primary.listModel()->rowCount(); ++r) root = root || primary.listModel()->pathOf(r) == "/";
    EXPECT_TRUE(root) << "the Computer folder lists the volumes";
    // Back returns from the virtual folder to "/".
    primary.back();
    EXPECT_EQ(primary.currentFolder(), "/");
}

TEST_F(Panes, PathBarEnterShowsTheTypedFolder) {
    primary.setPathBarVisible(true);
    ASSERT_TRUE(showFolder(primary, tree.a));
    QLineEdit* edit = primary.pathBar()->lineEdit();
    edit->setText(tree.c);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(primary.currentFolder(), tree.c);
    // A folder that does not exist leaves the current folder in place and puts its path back into
    // the edit.
    edit->setText(tree.root + "/no-such-folder");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(primary.currentFolder(), tree.c);
    EXPECT_EQ(edit->text(), tree.c);
}

TEST_F(Panes, ListFollowsChangesOnDiskAndKeepsTheSelection) {
    ASSERT_TRUE(showFolder(primary, tree.a));
    const int one = primary.listModel()->rowOf("one.txt");
    primary.list()->selectionModel()->select(primary.listModel()->index(one, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // One file is added and one is removed on disk, and the pane refills on its own without a
    // refresh.
    tree.tmp.write("a/arrived.txt", "x");
    ::unlink((tree.a + "/two.txt").toLocal8Bit().constData());
    ASSERT_TRUE(waitFilled(primary));
    EXPECT_TRUE(names(primary).contains("arrived.txt"));
    EXPECT_FALSE(names(primary).contains("two.txt"));
    // The selection is kept by path across the refill, so one.txt alone stays selected.
    ASSERT_EQ(primary.selectedPaths(), QStringList{tree.a + "/one.txt"});
}

TEST_F(Panes, HiddenFoldersLeaveTheTreeToo) {
    tree.tmp.mkdir("a/.secret");
    auto* folders = primary.tree()->folderModel();
    QSignalSpy loaded(folders, &tools::ui::ComputerFolderModel::directoryLoaded);
    ASSERT_TRUE(showFolder(primary, tree.a));
    const QModelIndex a = folders->indexForPath(tree.a);
    ASSERT_TRUE(a.isValid());
    // The children of a may not be loaded yet, so fetchMore asks for them before counting.
    if (folders->canFetchMore(a)) folders->fetchMore(a);
    // a holds two folders: sub and the new .secret.
    ASSERT_TRUE(QTest::qWaitFor([&] { return folders->rowCount(a) == 2; }, 5000)) << "sub and .secret";
    QSignalSpy filled(&primary, &FilePane::listFilled);
    // The hidden option applies to both the folder tree and the list.
    primary.setShowHidden(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return folders->rowCount(a) == 1; }, 5000));
    ASSERT_TRUE(filled.count() > 0 || filled.wait(5000));
    EXPECT_FALSE(names(primary).contains(".hidden"));
    primary.setShowHidden(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return folders->rowCount(a) == 2; }, 5000));
}

TEST(DriveBarTest, OneButtonPerVolumeAndClicksNameTheMountPoint) {
    DriveBar bar;
    ASSERT_TRUE(bar.mountPoints().contains("/"));
    QSignalSpy clicked(&bar, &DriveBar::driveClicked);
    // Each volume button is named "drive:" followed by its mount point.
    auto* root = bar.findChild<QToolButton*>("drive:/");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(), "/");
    EXPECT_FALSE(root->toolTip().isEmpty());
    root->click();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), "/");
}

TEST_F(Panes, ViewOptionsReadBackAsSet) {
    primary.setGridLines(true);
    primary.setRowSelect(true);
    primary.setRowColor(QColor(0xF8, 0xF4, 0xEF));
    primary.setListColor(Qt::yellow);
    primary.setListFontColor(Qt::darkBlue);
    QFont font("DejaVu Sans", 11);
    font.setBold(true);
    primary.setListFont(font);
    primary.setPathBarVisible(true);
    primary.setStatusBarVisible(false);
    primary.setExpandOnSelect(true);
    // Four widths, one per column: Name, then the other three.
    primary.setColumnWidths({300, 90, 140, 160});
    primary.setThumbnailSize(200);
    primary.setSplitterRestorePos(250);
    EXPECT_TRUE(primary.gridLines());
    EXPECT_TRUE(primary.rowSelect());
    EXPECT_EQ(primary.rowColor(), QColor(0xF8, 0xF4, 0xEF));
    EXPECT_EQ(primary.listColor(), QColor(Qt::yellow));
    // The list colour is applied to the tree's Base palette role too.
    EXPECT_EQ(primary.tree()->palette().color(QPalette::Base), QColor(Qt::yellow)) << "the tree takes the colour too";
    EXPECT_EQ(primary.listFontColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(primary.listFont().pointSize(), 11);
    EXPECT_TRUE(primary.listFont().bold());
    // The list font also sets the path bar's font.
    EXPECT_EQ(primary.pathBar()->font().pointSize(), 11);
    EXPECT_TRUE(primary.pathBarVisible());
    EXPECT_FALSE(primary.statusBarVisible());
    EXPECT_TRUE(primary.expandOnSelect());
    EXPECT_EQ(primary.columnWidths(), (QList<int>{300, 90, 140, 160}));
    EXPECT_EQ(primary.thumbnailSize(), 200);
    EXPECT_EQ(primary.splitterRestorePos(), 250);
    EXPECT_EQ(primary.columnCount(), 4);
    EXPECT_EQ(primary.columnCaption(0), "Name");
    // The style was never set to Details here, so Details is the value the pane already had.
    primary.setViewStyle(7);
    EXPECT_EQ(primary.viewStyle(), ShellList::Details) << "a style outside 0..3 changes nothing";
}

TEST_F(Panes, ExtraPopupHasGoAndFavorites) {
    ASSERT_TRUE(showFolder(extra, tree.a));
    ASSERT_TRUE(showFolder(extra, tree.b));
    QMenu* go = nullptr;
    QMenu* fav = nullptr;
    for (QAction* a : extra.listPopupMenu()->actions()) {
        if (a->text() == "Go") go = a->menu();
        if (a->text() == "Favorites") fav = a->menu();
    }
    ASSERT_TRUE(go && fav);
    // The Go menu is filled when aboutToShow fires, so the signal is emitted before its actions
    // are read.
    emit go->aboutToShow();
    const QList<QAction*> steps = go->actions();
    ASSERT_GE(steps.size(), 3);
    // After visiting a and then b, only Back is available.
    EXPECT_TRUE(steps[0]->isEnabled()) << "Back";
    EXPECT_FALSE(steps[1]->isEnabled()) << "Forward";
    steps[0]->trigger();
    EXPECT_EQ(extra.currentFolder(), tree.a);
    emit fav->aboutToShow();
    ASSERT_EQ(fav->actions().first()->text(), "Add Current Folder");
    // Add Current Folder adds a, where Back left the pane, to extra's favourites only.
    fav->actions().first()->trigger();
    ASSERT_EQ(extra.favorites().items().size(), 1u);
    EXPECT_EQ(q(extra.favorites().items()[0]), tree.a);
    EXPECT_TRUE(primary.favorites().items().empty());
}

TEST(FavoritesBarTest, ImageStripBesideTheProgram) {
    Tree tree;
    // 80x16 holds five 16-pixel tiles side by side, one per button.
    QImage strip(80, 16, QImage::Format_RGB32);
    strip.fill(QColor(0, 255, 255));  // aqua: transparent
    // The centre pixel of each tile gets its own shade of red, so each button can be matched to
    // its tile.
    for (int i = 0; i < 5; ++i) strip.setPixelColor(i * 16 + 8, 8, QColor(i * 40, 0, 0));
    ASSERT_TRUE(strip.save(tree.root + "/favorites.bmp"));
    // The bar is given the folder in which to find favorites.bmp.
    FavoritesBar bar(tree.root);
    for (int i = 1; i <= 5; ++i) {
        const QImage icon = bar.button(i)->icon().pixmap(16, 16).toImage();
        // The corner pixel is still aqua, which must come out fully transparent.
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << i;
        // Button i shows tile i - 1 of the strip.
        EXPECT_EQ(icon.pixelColor(8, 8), QColor((i - 1) * 40, 0, 0)) << i;
    }
}

TEST_F(Panes, RelativeAndMissingFolders) {
    QDir::setCurrent(tree.root);
    // A relative path with ".." and a trailing slash is resolved against the current directory and
    // normalised.
    ASSERT_TRUE(showFolder(primary, "a/../b/"));
    EXPECT_EQ(primary.currentFolder(), tree.b);
    // navigate returns false for a missing path or a file and leaves the current folder as it was.
    EXPECT_FALSE(primary.navigate(tree.root + "/missing"));
    EXPECT_FALSE(primary.navigate(tree.a + "/one.txt"));
    EXPECT_EQ(primary.currentFolder(), tree.b);
}
