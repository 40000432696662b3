// The keys of both panes, sent to the pane controls as a user would.
#include "panefixture.h"

#include "panes/ui/filelistmodel.h"
#include "panes/ui/shellcombo.h"
#include "panes/ui/shelllist.h"
#include "panes/ui/shelltree.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace panes;
using namespace panetest;

namespace {

// Exactly Ctrl and Alt; a later test shows that adding Shift makes the same letter do nothing.
constexpr auto kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Sends only a key release. The pane acts on the release for these keys, while the list's own keys
// act on the press.
void release(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyRelease(w, key, mods); }

// Runs each test on both pane roles. SetUp visits a, then b, then c, so c is current with two
// steps of history behind it.
class PaneKeys : public ::testing::TestWithParam<PaneRole> {
protected:
    Tree tree;
    FilePane pane{GetParam()};
    void SetUp() override {
        pane.setPrompts(&prompts);
        // Files the pane asks to open are recorded rather than opened.
        pane.openFile = [this](const QString& p) { opened.append(p); };
        pane.resize(900, 500);
        pane.show();
        ASSERT_TRUE(showFolder(pane, tree.a));
        ASSERT_TRUE(showFolder(pane, tree.b));
        ASSERT_TRUE(showFolder(pane, tree.c));
    }
    // Keys go to whichever list view is current.
    QWidget* listView() { return pane.list()->currentView(); }
    testsupport::FakePrompts prompts;
    // The error texts the pane showed through the fake prompts.
    QStringList messages() const { return messagesOf(prompts); }
    QStringList opened;
};

}  // namespace

TEST_P(PaneKeys, CtrlAltArrowsWalkTheHistoryOnTheList) {
    release(listView(), Qt::Key_Left, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.b);
    release(listView(), Qt::Key_Left, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.a);
    release(listView(), Qt::Key_Left, kCtrlAlt);  // nothing further back: stays
    EXPECT_EQ(pane.currentFolder(), tree.a);
    release(listView(), Qt::Key_Right, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.b);
    release(listView(), Qt::Key_Up, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.root);
    EXPECT_FALSE(pane.canGoForward()) << "going up is a new visit";
}

TEST_P(PaneKeys, AltArrowsAreTheListsOwnHistoryKeys) {
    // With Alt alone, the key press, not the release, moves through the history.
    QTest::keyPress(listView(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(pane.currentFolder(), tree.b);
    QTest::keyPress(listView(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(pane.currentFolder(), tree.c);
    QTest::keyPress(listView(), Qt::Key_Up, Qt::AltModifier);
    // Up goes from c to the folder that holds all three.
    EXPECT_EQ(pane.currentFolder(), tree.root);
}

TEST_P(PaneKeys, TreeAndPathBarKeys) {
    QTest::keyClick(pane.tree(), Qt::Key_Left, kCtrlAlt);  // press and release: one step
    EXPECT_EQ(pane.currentFolder(), tree.b);
    release(pane.tree(), Qt::Key_Right, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.c);
    release(pane.tree(), Qt::Key_Left, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.b);
    release(pane.tree(), Qt::Key_Right, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.c);
    // The path bar's line edit answers the same history keys as the list and the tree.
    release(pane.pathBar()->lineEdit(), Qt::Key_Left, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.b);
    release(pane.pathBar()->lineEdit(), Qt::Key_Up, kCtrlAlt);
    EXPECT_EQ(pane.currentFolder(), tree.root);
}

TEST_P(PaneKeys, F6CollapsesToTheRootFromEveryControl) {
    for (QWidget* w : {listView(), static_cast<QWidget*>(pane.tree()), static_cast<QWidget*>(pane.pathBar()->lineEdit())}) {
        // Each control starts again from a, so each is shown to reach the root on its own.
        ASSERT_TRUE(showFolder(pane, tree.a));
        release(w, Qt::Key_F6);
        // F6 goes to the file system root, not to the test tree's root.
        EXPECT_EQ(pane.currentFolder(), QStringLiteral("/")) << w->metaObject()->className();
    }
}

TEST_P(PaneKeys, ListOwnKeysAskForTheFileCommands) {
    QSignalSpy asked(&pane, &FilePane::commandRequested);
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; PaneCommand command; };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, PaneCommand::Delete}, {Qt::Key_C, Qt::ControlModifier, PaneCommand::Copy},
        {Qt::Key_X, Qt::ControlModifier, PaneCommand::Cut},    {Qt::Key_V, Qt::ControlModifier, PaneCommand::Paste},
        {Qt::Key_Return, Qt::AltModifier, PaneCommand::Properties},
        {Qt::Key_F10, Qt::ShiftModifier, PaneCommand::ShellMenu},
        {Qt::Key_Delete, Qt::ShiftModifier, PaneCommand::DeleteForGood},
    };
    for (const auto& c : cases) {
        asked.clear();
        QTest::keyPress(listView(), c.key, c.mods);
        ASSERT_EQ(asked.count(), 1) << c.key;
        EXPECT_EQ(asked.at(0).at(0).value<PaneCommand>(), c.command) << c.key;
    }
    // In read-only mode Delete, Shift+Delete and Ctrl+V send no command at all.
    pane.setReadOnlyList(true);
    asked.clear();
    QTest::keyPress(listView(), Qt::Key_Delete);
    QTest::keyPress(listView(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyPress(listView(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(asked.count(), 0) << "a read-only list neither deletes nor pastes";
}

TEST_P(PaneKeys, CtrlASelectsAllAndUpdatesTheSelectionText) {
    ASSERT_TRUE(showFolder(pane, tree.a));
    EXPECT_EQ(pane.statusText(1), " 0 object(s) selected");
    QTest::keyClick(listView(), Qt::Key_A, Qt::ControlModifier);
    // Folder a holds four entries, sub among them, so Ctrl+A selects four.
    EXPECT_EQ(pane.selectedCount(), 4);
    // The folder counts nothing while "Folder Size" is off.
    EXPECT_EQ(pane.statusText(1), " 4 object(s) selected (1" + QLocale::system().decimalPoint() + "5 KB)");
}

TEST_P(PaneKeys, F2RenamesInPlace) {
    ASSERT_TRUE(showFolder(pane, tree.a));
    auto* view = pane.list()->currentView();
    // Makes one.txt current so that F2 edits its row.
    view->setCurrentIndex(pane.listModel()->index(pane.listModel()->rowOf("one.txt"), 0));
    auto renameTo = [&](const QString& name) {
        QTest::keyClick(view, Qt::Key_F2);
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // The editor opens holding the current name.
        EXPECT_EQ(editor->text(), pane.listModel()->entry(view->currentIndex().row()).name);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits on a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    };
    renameTo("renamed.txt");
    EXPECT_TRUE(QFileInfo::exists(tree.a + "/renamed.txt"));
    EXPECT_FALSE(QFileInfo::exists(tree.a + "/one.txt"));
    EXPECT_TRUE(messages().isEmpty());
    renameTo("two.txt");
    // two.txt already exists, so the rename fails with the system's File exists text and nothing
    // is overwritten.
    ASSERT_EQ(messages().size(), 1) << "an existing name is refused";
    EXPECT_TRUE(messages()[0].endsWith("File exists"));
    EXPECT_EQ(QFileInfo(tree.a + "/two.txt").size(), 0) << "the other file is untouched";
    // A slash cannot be part of a file name, so this is refused too and renamed.txt keeps its
    // name.
    renameTo("x/y");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(tree.a + "/renamed.txt"));
}

TEST_P(PaneKeys, F5ReReadsTheFolder) {
    ASSERT_TRUE(showFolder(pane, tree.a));
    // The file is added after the folder is shown, so only a re-read can list it.
    tree.tmp.write("a/new.txt", "n");
    QSignalSpy filled(&pane, &FilePane::listFilled);
    QTest::keyClick(listView(), Qt::Key_F5);
    // listFilled may already have fired before the wait starts, so a recorded count also passes.
    ASSERT_TRUE(filled.count() > 0 || filled.wait(5000));
    // The four earlier entries plus new.txt.
    EXPECT_EQ(pane.statusText(0), " 5 object(s) ");
}

TEST_P(PaneKeys, MiddleButtonDragGoesBackAndForward) {
    QWidget* vp = pane.list()->currentView()->viewport();
    QTest::mousePress(vp, Qt::MiddleButton, {}, QPoint(200, 40));
    // Dragging 80 pixels to the left goes back from c to b.
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, QPoint(120, 40));
    EXPECT_EQ(pane.currentFolder(), tree.b);
    QTest::mousePress(vp, Qt::MiddleButton, {}, QPoint(100, 40));
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, QPoint(103, 40));
    EXPECT_EQ(pane.currentFolder(), tree.b) << "a short move does nothing";
    QTest::mousePress(vp, Qt::MiddleButton, {}, QPoint(100, 40));
    // Dragging 200 pixels to the right goes forward to c again.
    QTest::mouseRelease(vp, Qt::MiddleButton, {}, QPoint(300, 40));
    EXPECT_EQ(pane.currentFolder(), tree.c);
}

TEST_P(PaneKeys, DoubleClickOnEmptyAreaGoesUpAndOnAFolderOpensIt) {
    ASSERT_TRUE(showFolder(pane, tree.a));
    auto* view = pane.list()->currentView();
    const QModelIndex subRow = pane.listModel()->index(0, 0);  // folders sort first
    ASSERT_EQ(subRow.data().toString(), "sub");
    const QPoint onSub = view->visualRect(subRow).center();
    // A single click comes before the double click, as with a real mouse.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onSub);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onSub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.currentFolder() == tree.sub; }, 2000));
    // Waits for sub's listing so the empty area is chosen on the new contents.
    waitFilled(pane);
    // Near the bottom of the viewport, where no row is expected.
    const QPoint empty(view->viewport()->width() / 2, view->viewport()->height() - 5);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, empty);
    // A double click away from any row goes up from sub to a.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.currentFolder() == tree.a; }, 2000));
}

// Names each instance after its role, so results read Primary or Extra.
INSTANTIATE_TEST_SUITE_P(BothPanes, PaneKeys, ::testing::Values(PaneRole::Primary, PaneRole::Extra),
                         [](const auto& info) { return info.param == PaneRole::Primary ? "Primary" : "Extra"; });

// Keys only the primary pane answers.
class PrimaryKeys : public ::testing::Test {
protected:
    Tree tree;
    // The primary pane has a then b in its history; the extra pane shows only a.
    FilePane primary{PaneRole::Primary};
    FilePane extra{PaneRole::Extra};
    void SetUp() override {
        ASSERT_TRUE(showFolder(primary, tree.a));
        ASSERT_TRUE(showFolder(primary, tree.b));
        ASSERT_TRUE(showFolder(extra, tree.a));
    }
};

TEST_F(PrimaryKeys, CtrlAltLettersAskForTheirCommands) {
    QSignalSpy asked(&primary, &FilePane::commandRequested);
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; PaneCommand command; };
    const Case cases[] = {
        {Qt::Key_T, kCtrlAlt, PaneCommand::TextEditor}, {Qt::Key_Z, kCtrlAlt, PaneCommand::Zip},
        {Qt::Key_U, kCtrlAlt, PaneCommand::Unzip},      {Qt::Key_E, kCtrlAlt, PaneCommand::MakeExe},
        {Qt::Key_D, kCtrlAlt, PaneCommand::DateTime},   {Qt::Key_F, kCtrlAlt, PaneCommand::NewFolder},
        {Qt::Key_F, Qt::ControlModifier, PaneCommand::CopyToFolder},
    };
    for (const auto& c : cases) {
        asked.clear();
        release(primary.list()->currentView(), c.key, c.mods);
        ASSERT_EQ(asked.count(), 1) << c.key;
        EXPECT_EQ(asked.at(0).at(0).value<PaneCommand>(), c.command) << c.key;
    }
    asked.clear();
    release(primary.list()->currentView(), Qt::Key_T, kCtrlAlt | Qt::ShiftModifier);
    // The same key with Shift added asks for nothing.
    EXPECT_EQ(asked.count(), 0) << "Ctrl+Alt means exactly Ctrl and Alt";

    QSignalSpy extraAsked(&extra, &FilePane::commandRequested);
    // The extra pane sends nothing for the same key.
    release(extra.list()->currentView(), Qt::Key_T, kCtrlAlt);
    EXPECT_EQ(extraAsked.count(), 0);
}

TEST_F(PrimaryKeys, CtrlAltLGoesUpAndEveryReleaseAsksForCommandStates) {
    QSignalSpy states(&primary, &FilePane::commandStatesNeeded);
    release(primary.list()->currentView(), Qt::Key_L, kCtrlAlt);
    // Ctrl+Alt+L goes up one folder, from b to the test tree's root.
    EXPECT_EQ(primary.currentFolder(), tree.root);
    states.clear();
    // Q has no command, yet its release still asks for the command states.
    release(primary.list()->currentView(), Qt::Key_Q);
    EXPECT_GE(states.count(), 1);
}

TEST_F(PrimaryKeys, CtrlAltMOpensThePopup) {
    release(primary.list()->currentView(), Qt::Key_M, kCtrlAlt);
    EXPECT_TRUE(primary.listPopupMenu()->isVisible());
    // Hidden again so the popup does not stay open after the test.
    primary.listPopupMenu()->hide();
}

TEST_F(PrimaryKeys, F5InTheTreeRebuildsTheDrives) {
    QSignalSpy drives(&primary, &FilePane::drivesRefreshRequested);
    release(primary.tree(), Qt::Key_F5);
    // In the tree, F5 sends exactly one drives refresh request.
    EXPECT_EQ(drives.count(), 1);
}
