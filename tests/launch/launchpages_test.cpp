// The Quick Launch and Folders pages as a user meets them: lists, tabs,
// drops, launching, pop-up menus and read-only mode.
#include "launch/core/launcherfile.h"
#include "launch/ui/folderspage.h"
#include "launch/ui/launcherlistmodel.h"
#include "launch/ui/launchtabset.h"
#include "launch/ui/quicklaunchpage.h"
#include "launch/ui/shortcutlist.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/launchrecord.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>

using namespace launch;
using namespace launch::ui;
using testsupport::TempDir;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Reads the display text of column 0 for each row, in the model's order.
QStringList captions(const ShortcutList* list) {
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r) out << list->model()->index(r, 0).data().toString();
    return out;
}

// Waits until the list has read its folder again after a change on disk.
bool waitForRows(const ShortcutList* list, int rows) {
    // Polls up to 200 times with 10 ms waits, about two seconds, letting events run between
    // checks; it returns whether the count was reached so callers can ASSERT on it.
    for (int i = 0; i < 200 && list->model()->rowCount() != rows; ++i) QTest::qWait(10);
    return list->model()->rowCount() == rows;
}

// Sends enter, move and drop in the order a real drag delivers them, all at (5, 5) inside the
// target. sendEvent handles each event at once, so the mime data on the stack outlives them all.
void drop(QWidget* target, const QStringList& paths, Qt::DropActions offered = Qt::CopyAction | Qt::LinkAction) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(at, offered, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
}

// What a real double click sends: a click, then the double click and its release.
void doubleClick(QWidget* w, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(w, Qt::LeftButton, modifiers, at);
    QTest::mouseDClick(w, Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(w, Qt::LeftButton, modifiers, at);
}

// Only name and url are set; type and every other field keep their LauncherFile defaults.
std::string linkTo(const std::string& name, const std::string& url) {
    LauncherFile l;
    l.name = name;
    l.url = url;
    return launcherText(l);
}

// links is made in its initializer, which works because dir is declared above it and so exists
// first. make builds the page with callbacks that record instead of acting: openUrl and
// trashFolder note their argument, and askName takes the next queued answer, so names must hold
// one answer for each name prompt a test causes.
struct QuickLaunch : ::testing::Test {
    TempDir dir;
    std::string links = dir.mkdir("links");
    testsupport::FakePrompts prompts;
    QStringList opened;
    QStringList trashed;
    std::deque<NameAnswer> names;
    std::unique_ptr<QuickLaunchPage> page;

    void make(bool readOnly = false) {
        QuickLaunchPage::Context c;
        c.linksFolder = q(links);
        c.readOnly = readOnly;
        c.prompts = &prompts;
        c.openUrl = [this](const QString& u) { opened << u; };
        c.askName = [this](const NameRequest&) {
            NameAnswer a = names.front();
            names.pop_front();
            return a;
        };
        c.beep = [] {};
        c.trashFolder = [this](const std::string& folder) {
            trashed << q(folder);
            // The folder really goes away, so the page sees the same disk state a real trash would
            // leave.
            std::filesystem::remove_all(folder);
            return true;
        };
        page = std::make_unique<QuickLaunchPage>(c);
        page->resize(500, 300);
        // Showing, refreshing and processing events gives the list its rows and geometry before
        // any test measures item rectangles.
        page->show();
        page->refresh();
        QCoreApplication::processEvents();
    }
    // visualRect is in viewport coordinates, which is where the mouse helpers send their clicks.
    QRect itemRect(int row) const { return page->list()->visualRect(page->list()->model()->index(row, 0)); }
};

}  // namespace

TEST_F(QuickLaunch, TheListShowsTheShortcutsOfTheSelectedTab) {
    dir.write("links/Editor.desktop", linkTo("Text Editor", "file:///etc/hosts"));
    dir.write("links/site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    // A plain file and an empty subfolder at the top level must not become items; the subfolder
    // shows up as a tab instead.
    dir.write("links/readme.txt", "not a shortcut");
    dir.mkdir("links/sub folder is no item");
    dir.write("links/Tools/item10.desktop", linkTo("", "file:///tmp"));
    dir.write("links/Tools/item9.desktop", linkTo("", "file:///tmp"));
    make();
    EXPECT_EQ(page->list()->objectName(), "LinkShellList");
    EXPECT_EQ(page->tabSet()->objectName(), "QLTabSet");
    // "site" is the .url's file name without its extension, and "Text Editor" is the Name field.
    // "site" sorts first, so the order is not by raw character code, where capital T would come
    // first.
    EXPECT_EQ(captions(page->list()), (QStringList{"site", "Text Editor"}));
    EXPECT_EQ(page->list()->statusTip(), "Quick Launch Area - Create shortcuts to often used programs/files here.");
    for (int r = 0; r < 2; ++r) EXPECT_FALSE(page->list()->model()->index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    page->tabSet()->tabs().setTabIndex(2);  // Main, sub folder is no item, Tools
    ASSERT_EQ(page->tabSet()->tabs().caption(2), "Tools");
    EXPECT_EQ(captions(page->list()), (QStringList{"item9", "item10"}));  // names sort by their numbers

    // The button order is fixed, and other tests rely on it: 1 is New Tab, 2 Large Icons, 3 List,
    // 4 Single-Click Launch.
    const QList<QAction*> buttons = page->toolbarActions();
    QStringList texts;
    for (QAction* a : buttons) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Refresh", "New Tab", "Large Icons", "List", "Single-Click Launch"}));
    EXPECT_EQ(buttons[1]->statusTip(), "Create a new tab for the Quick Launch Area.");
    // List and Large Icons act as the two sides of one setting.
    buttons[3]->trigger();
    EXPECT_FALSE(page->largeIcons());
    EXPECT_EQ(page->list()->viewMode(), QListView::ListMode);
    buttons[2]->trigger();
    EXPECT_TRUE(page->largeIcons());
}

TEST_F(QuickLaunch, TabsAreCreatedRenamedAndRemovedFromThePage) {
    make();
    // The queued answer must be in place before New Tab triggers the name prompt.
    names = {{true, "Games"}};
    page->toolbarActions()[1]->trigger();  // New Tab
    EXPECT_EQ(page->tabSet()->tabs().caption(page->tabSet()->tabs().tabIndex()), "Games");
    EXPECT_TRUE(std::filesystem::is_directory(links + "/Games"));

    // The pop-up offers Rename and Remove on a tab only.
    emit page->popupMenu()->aboutToShow();
    EXPECT_TRUE(page->renameTabAction()->isEnabled());
    names = {{true, "Play"}};
    page->renameTabAction()->trigger();
    EXPECT_TRUE(std::filesystem::is_directory(links + "/Play"));
    EXPECT_EQ(page->tabSet()->tabs().caption(page->tabSet()->tabs().tabIndex()), "Play");

    // The scripted yes answers the removal question, so the folder goes to the trash callback.
    prompts.script(true);
    page->removeTabAction()->trigger();
    EXPECT_EQ(trashed, QStringList{q(links + "/Play")});
    // After removal only Main is left, and it is selected.
    EXPECT_EQ(page->tabSet()->tabs().count(), 1);
    EXPECT_EQ(page->tabSet()->tabs().tabIndex(), 0);
    emit page->popupMenu()->aboutToShow();
    EXPECT_FALSE(page->renameTabAction()->isEnabled());
    EXPECT_FALSE(page->removeTabAction()->isEnabled());
}

TEST_F(QuickLaunch, FilesDroppedOnTheListBecomeShortcutsInTheTabShown) {
    dir.mkdir("links/Docs");
    const std::string a = dir.write("files/a report.pdf", "%PDF"), b = dir.write("files/b.txt", "b");
    make();
    // Shift held while dragging over the Docs tab brings its list up for the drop.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(q(a))});
    // Extent 1 is Docs, the first tab after Main; two pixels past its start is inside it.
    const auto ext = page->tabSet()->tabs().visibleExtents().at(1);
    QDragMoveEvent over(QPoint(ext.start + 2, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QDragEnterEvent enter(QPoint(ext.start + 2, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(page->tabSet(), &enter);
    QCoreApplication::sendEvent(page->tabSet(), &over);
    // ASSERT, since every check below depends on the drop landing in Docs.
    ASSERT_EQ(page->tabs().currentFolder(), links + "/Docs");

    // Two files dropped together become two shortcuts in Docs.
    drop(page->list()->viewport(), {q(a), q(b)});
    ASSERT_TRUE(waitForRows(page->list(), 2));
    EXPECT_EQ(captions(page->list()), (QStringList{"a report.pdf", "b.txt"}));
    EXPECT_TRUE(std::filesystem::exists(links + "/Docs/a report.pdf.desktop"));

    // The message is compared by its first 48 characters only.
    drop(page->list()->viewport(), {q(b), q(dir.file("files"))});
    EXPECT_EQ(prompts.asked().back().text.substr(0, 48), "You can only drop files in the Quick Launch Area");
    // b.txt gets no second shortcut: the folder among the paths refuses the whole drop, not just
    // the folder itself.
    EXPECT_FALSE(std::filesystem::exists(links + "/Docs/b.txt (2).desktop"));
    EXPECT_TRUE(std::filesystem::exists(a));  // the dropped files stay where they were
}

TEST_F(QuickLaunch, ShortcutsStartByDoubleClickEnterOrASingleClickWhenAsked) {
    dir.write("links/Site.desktop", linkTo("Site", "https://example.org/"));
    make();
    ShortcutList* list = page->list();
    const QPoint at = itemRect(0).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(opened.isEmpty()) << "a single click only selects";
    doubleClick(list->viewport(), at);
    EXPECT_EQ(opened, QStringList{"https://example.org/"});
    // Return launches the current item as a double click does.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 2);

    // Typed characters are ignored: nothing moves, nothing starts.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClicks(list, "xyz");
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(opened.size(), 2);

    page->toolbarActions()[4]->trigger();  // Single-Click Launch
    EXPECT_TRUE(page->singleClickLaunch());
    opened.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // In single-click mode one click is enough to launch.
    EXPECT_EQ(opened.size(), 1);
    doubleClick(list->viewport(), at);  // still once per double click
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(QuickLaunch, AProgramShortcutStartsTheProgramWithItsArgumentsAndFolder) {
    const std::string work = dir.mkdir("work $dir");
    // The folder name holds $ and the arguments a space and %, so the record shows that they reach
    // the program unexpanded.
    dir.write("links/Recorder.desktop",
              launcherText(applicationLauncher("Recorder", {testsupport::argvRecorder(), "a b", "50%"}, work)));
    // The Exec names a program that does not exist, so this launch fails.
    dir.write("links/Broken.desktop", "[Desktop Entry]\nType=Application\nName=Broken\nExec=orvo-none-such-xyz\n");
    make();
    ::setenv("ORVO_RECORD_TO", dir.file("record").c_str(), 1);
    // Both shortcuts are selected, so one Return launches each of them.
    page->list()->selectAll();
    QTest::keyClick(page->list(), Qt::Key_Return);
    ::unsetenv("ORVO_RECORD_TO");
    testsupport::LaunchRecord r;
    ASSERT_TRUE(testsupport::waitForRecord(dir.file("record"), r));
    EXPECT_EQ(r.argv, (std::vector<std::string>{testsupport::argvRecorder(), "a b", "50%"}));
    EXPECT_EQ(r.cwd, work);
    ASSERT_EQ(prompts.asked().size(), 1u);  // the broken one says why
    EXPECT_NE(prompts.asked()[0].text.find("orvo-none-such-xyz"), std::string::npos);
}

TEST_F(QuickLaunch, ReadOnlyModeOpensNothingAndHidesTheStrip) {
    dir.write("links/Editor.desktop", linkTo("Editor", "file:///etc/hosts"));
    make(true);
    EXPECT_FALSE(page->list()->isEnabled());
    EXPECT_FALSE(page->tabSet()->isVisible());
    EXPECT_EQ(page->list()->model()->rowCount(), 0);
    for (QAction* a : page->toolbarActions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // The drop goes to the disabled viewport and must create nothing.
    drop(page->list()->viewport(), {q(dir.write("f.txt", "x"))});
    EXPECT_FALSE(std::filesystem::exists(links + "/f.txt.desktop"));
}

TEST(FoldersPage, DroppedFoldersBecomeShortcutsThatOpenInThePrimaryPane) {
    TempDir dir;
    const std::string folders = dir.mkdir("folders");
    const std::string one = dir.mkdir("Projects"), two = dir.mkdir("Pictures 日本");
    QStringList shown;
    int collapses = 0;
    FoldersPage::Context c;
    c.foldersFolder = q(folders);
    // The callbacks capture locals by reference; the page lives in the same scope, so they stay
    // valid.
    c.showInPrimaryPane = [&](const QString& f) { shown << f; };
    c.collapseAllPrimary = [&] { ++collapses; };
    FoldersPage page(c);
    page.resize(400, 200);
    page.show();
    EXPECT_EQ(page.list()->objectName(), "FoldersShellList");
    EXPECT_EQ(page.list()->statusTip(), "Drag-n-drop folders here for quick access.");

    drop(page.list()->viewport(), {q(one), q(two)});
    EXPECT_TRUE(std::filesystem::exists(folders + "/Projects.desktop"));
    ASSERT_TRUE(waitForRows(page.list(), 2));
    // "Pictures 日本" sorts before "Projects" by caption.
    EXPECT_EQ(captions(page.list()), (QStringList{"Pictures 日本", "Projects"}));

    page.list()->selectAll();
    QTest::keyClick(page.list(), Qt::Key_Return);  // the first selected only
    EXPECT_EQ(shown, QStringList{q(two)});
    shown.clear();
    // Row 0 becomes current, then a Shift double click on row 1 extends the selection over both
    // rows.
    page.list()->setCurrentIndex(page.list()->model()->index(0, 0));
    doubleClick(page.list()->viewport(), page.list()->visualRect(page.list()->model()->index(1, 0)).center(),
                Qt::ShiftModifier);
    EXPECT_EQ(shown, (QStringList{q(two), q(one)}));  // each selected, in list order: the last stays

    // The collapse happens on F6's release; no press is sent.
    QTest::keyRelease(page.list(), Qt::Key_F6);
    EXPECT_EQ(collapses, 1);

    // Popup action 1 is List and action 0 is Large Icons.
    page.popupMenu()->actions()[1]->trigger();  // List
    EXPECT_FALSE(page.largeIcons());
    EXPECT_EQ(page.popupMenu()->actions()[0]->statusTip(), "Displays folders as large icons.");

    // A copy of the same context, with only readOnly changed.
    FoldersPage::Context ro = c;
    ro.readOnly = true;
    FoldersPage readOnly(ro);
    EXPECT_FALSE(readOnly.list()->isEnabled());
    EXPECT_EQ(readOnly.list()->model()->rowCount(), 0);
}
