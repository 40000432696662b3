// The file commands on two real panes: the clipboard formats other file
// managers exchange, cut and paste between the panes, Copy to Folder through
// the browse dialog's request, Trash and permanent deletion, new folder and
// Invert Selection.
#include "panes/ui/fileclipboard.h"
#include "panes/ui/filecommands.h"
#include "panes/ui/filelistmodel.h"
#include "panes/ui/panecommands.h"
#include "panes/ui/favoritesbar.h"
#include "panes/ui/shelllist.h"
#include "panes/ui/panestatusbar.h"
#include "panes/ui/propertiesdialog.h"
#include "tests/panes/panefixture.h"
#include "tests/support/fakecommands.h"
#include "tools/core/browserequest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

using namespace panetest;
using base::Command;
using testsupport::TempDir;

namespace {

// Stands in for the browse dialog. It records every request it gets and returns whatever answer is
// set, which is empty (a cancel) until a test fills it in.
class ScriptedAsker : public tools::browse::FolderAsker {
public:
    std::optional<tools::browse::BrowseResult> answer;
    std::vector<tools::browse::BrowseRequest> asked;
    std::optional<tools::browse::BrowseResult> ask(const tools::browse::BrowseRequest& r) override {
        asked.push_back(r);
        return answer;
    }
};

// Also counts a dangling symbolic link as present, because QFileInfo::exists follows links and
// returns false for a broken one.
bool exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

class FileCommandsTest : public ::testing::Test {
protected:
    // Two linked panes, a favorites bar rooted at the tree, and the commands registered on the
    // fake registry. The last argument hands out the scripted asker as the folder dialog. Before
    // each test the primary pane shows tree.a and the extra pane shows tree.b.
    FileCommandsTest() {
        window.resize(800, 600);
        primary = new panes::FilePane(panes::PaneRole::Primary, &window);
        extra = new panes::FilePane(panes::PaneRole::Extra, &window);
        panes::FilePane::link(*primary, *extra);
        favorites = new panes::FavoritesBar(tree.root, &window);
        files = panes::registerCommands(commands, {*primary, *extra, *favorites},
                                        {prompts, &window, [this] { return &asker; }});
        EXPECT_TRUE(showFolder(*primary, tree.a));
        EXPECT_TRUE(showFolder(*extra, tree.b));
    }

    // Clears the selection first, then adds whole rows by file name. A name missing from the list
    // records a fatal failure and stops the selecting.
    void select(panes::FilePane& pane, const QStringList& names) {
        QItemSelectionModel* sel = pane.list()->selectionModel();
        sel->clear();
        for (const QString& n : names) {
            const int row = pane.listModel()->rowOf(n);
            ASSERT_GE(row, 0) << n.toStdString();
            sel->select(pane.listModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Runs until the running job has ended and both panes are refreshed.
    bool waitForJob() {
        // Returns true at once when no job runs. Otherwise it waits up to 20 seconds for jobEnded
        // and returns false on timeout.
        if (!files->busy()) return true;
        QSignalSpy ended(files, &panes::FileCommands::jobEnded);
        return ended.wait(20000);
    }

    // Members are destroyed in reverse order, so the window with its child panes and bar goes away
    // before the temporary tree is removed.
    Tree tree;
    QWidget window;
    panes::FilePane* primary;
    panes::FilePane* extra;
    panes::FavoritesBar* favorites;
    testsupport::FakeCommands commands;
    testsupport::FakePrompts prompts;
    ScriptedAsker asker;
    panes::FileCommands* files;
};

}  // namespace

// Runs once for a copy and once for a cut. The GNOME list percent-encodes the paths, the KDE mark
// is "1" or "0", and the plain text has one path per line.
TEST(FileClipboard, WritesTheFormatsOtherFileManagersRead) {
    for (bool cut : {false, true}) {
        std::unique_ptr<QMimeData> data(panes::fileListMimeData({"/tmp/a b.txt", "/tmp/ü"}, cut));
        EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.txt"), QUrl::fromLocalFile("/tmp/ü")}));
        EXPECT_EQ(data->data("x-special/gnome-copied-files"),
                  QByteArray(cut ? "cut" : "copy") + "\nfile:///tmp/a%20b.txt\nfile:///tmp/%C3%BC");
        EXPECT_EQ(data->data("application/x-kde-cutselection"), cut ? "1" : "0");
        EXPECT_EQ(data->text(), QStringLiteral("/tmp/a b.txt\n/tmp/ü"));
        // Reading the data back must give the same paths in order and the same cut flag.
        const auto back = panes::filesOnClipboard(data.get());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->paths, (QStringList{"/tmp/a b.txt", "/tmp/ü"}));
        EXPECT_EQ(back->cut, cut);
    }
}

TEST(FileClipboard, ReadsWhatOtherProgramsPut) {
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        std::optional<QStringList> paths;
        bool cut;
    };
    // The cases cover a GNOME list with a trailing line break, a CRLF uri list, the KDE cut mark
    // and mixed remote addresses. When no local file is left, the result is nullopt rather than an
    // empty list.
    const Case cases[] = {
        {"GNOME's list with its cut mark and a trailing line break",
         [](QMimeData& d) { d.setData("x-special/gnome-copied-files", "cut\nfile:///srv/x\nfile:///srv/y\n"); },
         QStringList{"/srv/x", "/srv/y"}, true},
        {"a plain uri list is a copy",
         [](QMimeData& d) { d.setData("text/uri-list", "file:///srv/one\r\nfile:///srv/two\r\n"); },
         QStringList{"/srv/one", "/srv/two"}, false},
        {"KDE's cut selection", [](QMimeData& d) {
             d.setUrls({QUrl::fromLocalFile("/srv/k")});
             d.setData("application/x-kde-cutselection", "1");
         },
         QStringList{"/srv/k"}, true},
        {"remote addresses are no local files",
         [](QMimeData& d) { d.setUrls({QUrl("https://example.org/a"), QUrl::fromLocalFile("/srv/local")}); },
         QStringList{"/srv/local"}, false},
        {"text alone is no file list", [](QMimeData& d) { d.setText("/srv/x"); }, std::nullopt, false},
        {"only remote addresses", [](QMimeData& d) { d.setUrls({QUrl("sftp://h/x")}); }, std::nullopt, false},
    };
    for (const Case& c : cases) {
        QMimeData data;
        c.fill(data);
        const auto files = panes::filesOnClipboard(&data);
        // Presence is compared first, so a case that expects nullopt never dereferences c.paths.
        ASSERT_EQ(files.has_value(), c.paths.has_value()) << c.name;
        if (!files) continue;
        EXPECT_EQ(files->paths, *c.paths) << c.name;
        EXPECT_EQ(files->cut, c.cut) << c.name;
    }
}

TEST_F(FileCommandsTest, CutInOnePanePastedInTheOther) {
    select(*primary, {"one.txt", "sub"});
    // Cut only marks the files on the clipboard; nothing moves before the paste.
    commands.run(Command::Cut);
    const auto onClipboard = panes::filesOnClipboard(QGuiApplication::clipboard()->mimeData());
    ASSERT_TRUE(onClipboard);
    EXPECT_TRUE(onClipboard->cut);
    // The extra pane's own Ctrl+V pastes into its folder.
    ASSERT_TRUE(files->handlePaneKey(*extra, panes::PaneCommand::Paste));
    // The files must arrive in tree.b, the extra pane's folder, and not in the primary pane's.
    ASSERT_TRUE(waitForJob());
    // The contents match the fixture's files: 1536 'x' in one.txt and 100 'i' in sub/inner.bin.
    EXPECT_EQ(TempDir::read((tree.b + "/one.txt").toStdString()), std::string(1536, 'x'));
    EXPECT_EQ(TempDir::read((tree.b + "/sub/inner.bin").toStdString()), std::string(100, 'i'));
    EXPECT_FALSE(exists(tree.a + "/one.txt"));
    EXPECT_FALSE(exists(tree.a + "/sub"));
    // The moved files are gone from the clipboard; both lists show the change.
    EXPECT_FALSE(panes::filesOnClipboard(QGuiApplication::clipboard()->mimeData()));
    waitFilled(*extra);
    EXPECT_GE(extra->listModel()->rowOf("one.txt"), 0);
    // The whole move ran without a single prompt.
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(FileCommandsTest, PastesAListAnotherProgramPutOnTheClipboard) {
    // A file outside both panes' folders, placed on the clipboard the way another program's copy
    // would be.
    const std::string outside = tree.tmp.write("elsewhere/from other program.txt", "other");
    // Allocated with new because QClipboard::setMimeData takes ownership of it.
    auto* data = new QMimeData;
    data->setData("x-special/gnome-copied-files",
                  "copy\n" + QUrl::fromLocalFile(QString::fromStdString(outside)).toEncoded());
    data->setData("text/uri-list", QUrl::fromLocalFile(QString::fromStdString(outside)).toEncoded() + "\r\n");
    QGuiApplication::clipboard()->setMimeData(data);
    // Paste without a pane argument goes into the primary pane's folder, tree.a.
    commands.run(Command::Paste);
    ASSERT_TRUE(waitForJob());
    EXPECT_EQ(TempDir::read((tree.a + "/from other program.txt").toStdString()), "other");
    EXPECT_EQ(TempDir::read(outside), "other");  // a copy: the source stays
    // Pasted again into the same folder: asks before replacing.
    prompts.script(base::OverwriteAnswer::No);
    // The scripted No answers the overwrite question. Exactly one question is asked, for the one
    // file already present.
    commands.run(Command::Paste);
    ASSERT_TRUE(waitForJob());
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, "overwrite");
}

TEST_F(FileCommandsTest, CopyToFolderAsksTheBrowseDialogAndChecksTheFolder) {
    select(*primary, {"one.txt"});
    // Cancelled in the dialog: nothing happens.
    commands.run(Command::CopyToFolder);
    // asker.answer is still empty, so the dialog counts as cancelled and no job starts. The
    // request's heading, button caption and option flags are checked.
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].heading, "Copy the selected item(s) to folder:");
    EXPECT_EQ(asker.asked[0].okCaption, "&Copy");
    EXPECT_TRUE(asker.asked[0].showMove);
    EXPECT_FALSE(asker.asked[0].showFollowUnzip);
    EXPECT_FALSE(files->busy());
    // A path that is no folder: the message, nothing copied.
    asker.answer = tools::browse::BrowseResult{tools::browse::BrowseResult::Choice::Ok,
                                               (tree.c + "/missing").toStdString(), {}, false};
    // Ok with a path that does not exist shows the message and starts no job.
    commands.run(Command::CopyToFolder);
    EXPECT_EQ(messagesOf(prompts), QStringList{"\r\nYou must choose a folder for the copy command."});
    // Move chosen: the file goes.
    asker.answer->folder = tree.c.toStdString();
    asker.answer->choice = tools::browse::BrowseResult::Choice::Move;
    commands.run(Command::CopyToFolder);
    ASSERT_TRUE(waitForJob());
    EXPECT_TRUE(exists(tree.c + "/one.txt"));
    EXPECT_FALSE(exists(tree.a + "/one.txt"));
}

TEST_F(FileCommandsTest, DeleteAsksThenTrashesOrDeletesForGood) {
    // A trash of our own, so the test never touches the user's.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The old value is kept so it can be restored at the end, or unset again if it had no value
    // before.
    qputenv("XDG_DATA_HOME", q(tree.tmp.mkdir("data")).toUtf8());
    select(*primary, {"one.txt", "two.txt"});
    // The first confirmation is answered No and the second Yes, so the question appears twice with
    // the same text.
    prompts.script(false);  // No: nothing happens
    files->deleteSelection(*primary, false);
    EXPECT_TRUE(exists(tree.a + "/one.txt"));
    prompts.script(true);
    files->deleteSelection(*primary, false);
    ASSERT_TRUE(waitForJob());
    EXPECT_EQ(messagesOf(prompts), (QStringList{"Move 2 item(s) to the Trash?", "Move 2 item(s) to the Trash?"}));
    EXPECT_FALSE(exists(tree.a + "/one.txt"));
    // The trash follows the layout under XDG_DATA_HOME: files/ holds the item and info/ holds its
    // .trashinfo record.
    EXPECT_TRUE(exists(tree.root + "/data/Trash/files/one.txt"));
    EXPECT_TRUE(exists(tree.root + "/data/Trash/info/one.txt.trashinfo"));

    // Waits for the refreshed list, so "sub" can be found by its row.
    waitFilled(*primary);
    select(*primary, {"sub"});
    prompts.script(true);
    // DeleteForGood skips the trash: sub is gone and absent from Trash/files, and the question
    // says "for good".
    files->handlePaneKey(*primary, panes::PaneCommand::DeleteForGood);
    ASSERT_TRUE(waitForJob());
    EXPECT_FALSE(exists(tree.a + "/sub"));
    EXPECT_FALSE(exists(tree.root + "/data/Trash/files/sub"));
    EXPECT_NE(prompts.asked().back().text.find("for good"), std::string::npos);
    if (oldData.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(FileCommandsTest, NewFoldersInARowAndInvertSelection) {
    // NewFolder creates "New Folder" in the primary pane's folder, selects it and opens its name
    // for editing. A second NewFolder below gets the name "New Folder (1)".
    commands.run(Command::NewFolder);
    ASSERT_TRUE(waitFilled(*primary));
    EXPECT_TRUE(QFileInfo(tree.a + "/New Folder").isDir());
    // The new folder is selected and its name is being edited.
    EXPECT_EQ(primary->selectedPaths(), QStringList{tree.a + "/New Folder"});
    const auto editors = primary->list()->currentView()->findChildren<QLineEdit*>();
    EXPECT_TRUE(std::any_of(editors.begin(), editors.end(),
                            [](QLineEdit* e) { return e->text() == QStringLiteral("New Folder"); }));
    primary->list()->currentView()->setFocus();
    commands.run(Command::NewFolder);
    ASSERT_TRUE(waitFilled(*primary));
    EXPECT_TRUE(QFileInfo(tree.a + "/New Folder (1)").isDir());

    // a/ now holds sub, one.txt, two.txt, .hidden and the two new folders.
    select(*primary, {"sub", "New Folder", "New Folder (1)", ".hidden"});
    // .hidden is listed and selectable, so inverting leaves only the two text files selected.
    commands.run(Command::InvertSelection);
    QStringList selected = primary->selectedPaths();
    selected.sort();
    EXPECT_EQ(selected, (QStringList{tree.a + "/one.txt", tree.a + "/two.txt"}));
    // The byte count uses the system locale's group separator. The 1,536 bytes are one.txt's
    // alone, so two.txt adds nothing.
    EXPECT_EQ(primary->statusText(1),
              " 2 object(s) selected (1" + QLocale::system().groupSeparator() + "536 bytes)");
}

TEST_F(FileCommandsTest, CopyNameAndPathAsText) {
    select(*primary, {"two.txt"});
    // CopyNameAsText puts the selected item's full path on the clipboard, while CopyPathAsText
    // puts only the shown folder.
    commands.run(Command::CopyNameAsText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tree.a + "/two.txt");
    commands.run(Command::CopyPathAsText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tree.a);
}

TEST_F(FileCommandsTest, PropertiesOfTheShownFolderCountItsSizeOffTheWindowThread) {
    // Name, Location and Type are ready at once. Size arrives later through sizeCounted, which is
    // waited for up to 10 seconds. The expected 1,636 bytes are one.txt's 1,536 plus inner.bin's
    // 100.
    panes::PropertiesDialog dialog(tree.a);
    EXPECT_EQ(dialog.value("Name"), "a");
    EXPECT_EQ(dialog.value("Location"), tree.root);
    EXPECT_EQ(dialog.value("Type"), "Folder");
    QSignalSpy counted(&dialog, &panes::PropertiesDialog::sizeCounted);
    ASSERT_TRUE(counted.wait(10000));
    // one.txt (1,536 bytes), two.txt, .hidden and sub/inner.bin (100 bytes).
    EXPECT_TRUE(dialog.value("Size").endsWith("(1" + QLocale::system().groupSeparator() + "636 bytes)"))
        << dialog.value("Size").toStdString();
    EXPECT_FALSE(dialog.value("Permissions").isEmpty());
}
