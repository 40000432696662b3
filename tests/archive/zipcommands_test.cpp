// Zip... and Unzip... in the window: the options, the questions and their
// answers, Cancel, and one operation at a time.
#include "archive/core/archivetexts.h"
#include "tests/archive/archivecommandsfixture.h"
#include "tests/support/process.h"
#include "zip/write/OrvoZip.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>
#include <QPushButton>
#include <filesystem>
#include <random>

using namespace archivetest;
namespace texts = orvo::archive::texts;
namespace fs = std::filesystem;
using testsupport::run;

namespace {

// Lists entry names with "unzip -Z1", which prints one name per line; the output is split at each
// '\n', so text after the last newline is not added.
std::vector<std::string> entriesOf(const std::string& archive) {
    const testsupport::RunResult r = run({"unzip", "-Z1", archive});
    std::vector<std::string> names;
    std::string line;
    for (char c : r.out) {
        // std::exchange moves the collected name into the list and leaves line empty for the next
        // one in one step.
        if (c != '\n') line += c;
        else names.push_back(std::exchange(line, {}));
    }
    return names;
}

// Prints one entry's content to standard output with "unzip -p"; "-P password" is added only for a
// non-empty password, so the default reads the entry without one.
std::string entryText(const std::string& archive, const std::string& name, const std::string& password = "") {
    std::vector<std::string> argv = {"unzip", "-p"};
    if (!password.empty()) argv.insert(argv.end(), {"-P", password});
    argv.insert(argv.end(), {archive, name});
    return run(argv).out;
}

// Each byte is the low 8 bits of one Mersenne Twister draw, so the same seed gives the same
// content on every run and the data hardly compresses.
std::string noise(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = char(gen());
    return s;
}

class ZipCommands : public ArchiveCommandsTest {
protected:
    // Every test here reads archives back through the unzip command, so the whole fixture is
    // skipped where it is not installed.
    void SetUp() override {
        if (!testsupport::havePeer("unzip")) GTEST_SKIP() << "unzip is not installed";
    }
    // An archive of x.txt and y.txt ("new x", "new y") made by the zip command.
    std::string makeArchive(const std::string& password = "") {
        // Zips from src with relative paths, so the entries are x.txt and y.txt; promptPass is
        // reset afterwards so later zips in a test are not encrypted unless they ask.
        tmp.write("src/x.txt", "new x");
        tmp.write("src/y.txt", "new y");
        currentFolder = QString::fromStdString(tmp.file("src"));
        options.relativePath = true;
        options.promptPass = !password.empty();
        // The scripted answer is consumed by the zip's password question, so it is queued only
        // when a password is wanted.
        if (!password.empty()) prompts.script(std::optional<std::string>(password));
        select({"src/x.txt", "src/y.txt"});
        zipName = QString::fromStdString(tmp.file("arch.zip"));
        commands->zip(selection);
        options.promptPass = false;
        return tmp.file("arch.zip");
    }
};

TEST_F(ZipCommands, ZipsTheSelectionFilesFirstThenFoldersAndUpdatesIt) {
    tmp.write("docs/b.txt", "bee");
    tmp.write("docs/a.txt", "ay");
    tmp.write("docs/proj/inner/c.txt", "sea");
    currentFolder = QString::fromStdString(tmp.file("docs"));
    options.relativePath = true;
    // The selection order is folder, b.txt, a.txt, yet the archive lists the files first, in
    // selection order, and the folder's contents last.
    select({"docs/proj", "docs/b.txt", "docs/a.txt"});
    zipName = QString::fromStdString(tmp.file("docs.zip"));

    commands->zip(selection);
    const std::string archive = tmp.file("docs.zip");
    EXPECT_EQ(entriesOf(archive), (std::vector<std::string>{"b.txt", "a.txt", "proj/inner/c.txt"}));
    // No option asks for a password or an overwrite, so no question is shown at all.
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(commands->busy());
    // After the operation the engine's root folder and relative-path setting are back to empty and
    // false, so one zip's settings do not reach the next.
    EXPECT_EQ(commands->engine().RootDir(), "");
    EXPECT_FALSE(commands->engine().RelativePaths());

    // Choosing the same archive again updates it: a changed file replaces its
    // entry (Update unchecked: whatever its time) and a new one is added.
    tmp.write("docs/a.txt", "ay, changed");
    tmp.write("docs/d.txt", "dee");
    // a.txt is dated 400 days into the past, older than its entry, to show that with Update
    // unchecked the changed file still replaces the entry.
    fs::last_write_time(tmp.file("docs/a.txt"), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    select({"docs/a.txt", "docs/d.txt"});
    commands->zip(selection);
    EXPECT_EQ(entryText(archive, "a.txt"), "ay, changed");
    EXPECT_EQ(entryText(archive, "d.txt"), "dee");
    EXPECT_EQ(entryText(archive, "proj/inner/c.txt"), "sea");

    // Without "Relative Path" folders keep their full path (without the leading "/").
    options.relativePath = false;
    select({"docs/proj"});
    zipName = QString::fromStdString(tmp.file("full.zip"));
    commands->zip(selection);
    // substr(1) drops the leading "/" of the absolute path, the form an entry name takes without
    // Relative Path.
    const std::string full = tmp.file("docs/proj/inner/c.txt").substr(1);
    EXPECT_EQ(entriesOf(tmp.file("full.zip")), std::vector<std::string>{full});
}

TEST_F(ZipCommands, APasswordIsAskedOnlyWhenCheckedAndLastsOneOperation) {
    tmp.write("f.txt", "secret");
    select({"f.txt"});
    options.relativePath = true;
    options.promptPass = true;
    // The scripted password answers the question; the save dialog then gives no name, so the
    // operation stops and nothing is written.
    prompts.script(std::optional<std::string>("pw"));
    zipName.reset();  // the save dialog is cancelled after the password was given
    commands->zip(selection);
    EXPECT_EQ(prompts.asked().at(0).caption, texts::kPasswordCaption);
    EXPECT_EQ(prompts.asked().at(0).text, texts::kPasswordText);
    EXPECT_FALSE(fs::exists(tmp.file("f.zip")));

    // The next zip without "Zip Password" is not encrypted.
    options.promptPass = false;
    zipName = QString::fromStdString(tmp.file("f.zip"));
    commands->zip(selection);
    EXPECT_EQ(entryText(tmp.file("f.zip"), "f.txt"), "secret");
    // Still one question in total: the zip with promptPass false asked nothing.
    EXPECT_EQ(prompts.asked().size(), 1u);

    // Cancel in the password dialog zips without one.
    options.promptPass = true;
    // An empty optional is the Cancel answer to the password dialog.
    prompts.script(std::optional<std::string>());
    zipName = QString::fromStdString(tmp.file("g.zip"));
    commands->zip(selection);
    EXPECT_EQ(entryText(tmp.file("g.zip"), "f.txt"), "secret");

    prompts.script(std::optional<std::string>("pw"));
    zipName = QString::fromStdString(tmp.file("h.zip"));
    commands->zip(selection);
    // Only h.zip needs "pw" to be read, and the engine's Password is empty again afterwards, so a
    // password lasts one operation.
    EXPECT_EQ(entryText(tmp.file("h.zip"), "f.txt", "pw"), "secret");
    EXPECT_EQ(commands->engine().Password, "");
}

TEST_F(ZipCommands, AddToZipStoresTheEditorsFileByNameUnderTheLastZipsRule) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    tmp.write("notes/doc.txt", "in the archive");
    // addToZip stores this file by its name alone, doc.txt, without its folder.
    editorDocument = tmp.file("notes/doc.txt");
    zipName = QString::fromStdString(tmp.file("add.zip"));
    commands->addToZip();
    EXPECT_EQ(entriesOf(tmp.file("add.zip")), std::vector<std::string>{"doc.txt"});

    // Before any zip command an older file does not replace its entry...
    tmp.write("notes/doc.txt", "older text");
    // The file is made older than the entry it would replace.
    fs::last_write_time(editorDocument, old);
    commands->addToZip();
    // Before any zip command has run, addToZip keeps an entry that is newer than the file.
    EXPECT_EQ(entryText(tmp.file("add.zip"), "doc.txt"), "in the archive");

    // ...after a zip with "Update" unchecked it does.
    tmp.write("other.txt", "x");
    select({"other.txt"});
    zipName = QString::fromStdString(tmp.file("other.zip"));
    // This zip runs with options.update false, and addToZip into add.zip then follows that rule.
    commands->zip(selection);
    zipName = QString::fromStdString(tmp.file("add.zip"));
    commands->addToZip();
    EXPECT_EQ(entryText(tmp.file("add.zip"), "doc.txt"), "older text");
    // Four save dialogs: three addToZip calls and one zip.
    EXPECT_EQ(saveDialogs, 4);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(ZipCommands, UnzipActsOnEachOverwriteAnswer) {
    const std::string archive = makeArchive();
    const std::string chosen = tmp.mkdir("chosen");
    struct Case {
        const char* name;
        std::vector<base::OverwriteAnswer> answers;
        const char* x;
        const char* y;
    };
    using A = base::OverwriteAnswer;
    // Answers are used in order, for x.txt and then y.txt; All and None answer once for both,
    // while Cancel is asked twice and keeps both old files.
    const Case cases[] = {
        {"yes to each", {A::Yes, A::Yes}, "new x", "new y"},
        {"no to each", {A::No, A::No}, "old x", "old y"},
        {"yes, then no", {A::Yes, A::No}, "new x", "old y"},
        {"yes to all", {A::All}, "new x", "new y"},
        {"no to all", {A::None}, "old x", "old y"},
        {"closed", {A::Cancel, A::Cancel}, "old x", "old y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files get their old text back before each case, so every case starts with two
        // conflicts.
        tmp.write("chosen/arch/x.txt", "old x");
        tmp.write("chosen/arch/y.txt", "old y");
        const size_t before = prompts.asked().size();
        for (A a : c.answers) prompts.script(a);
        chooseFolder(chosen);
        commands->unzip(QString::fromStdString(archive));
        EXPECT_EQ(testsupport::TempDir::read(tmp.file("chosen/arch/x.txt")), c.x);
        EXPECT_EQ(testsupport::TempDir::read(tmp.file("chosen/arch/y.txt")), c.y);
        // The questions asked match the scripted answers one for one, so after All or None nothing
        // more is asked.
        ASSERT_EQ(prompts.asked().size() - before, c.answers.size());
        EXPECT_EQ(prompts.asked().back().kind, "overwrite");
        EXPECT_EQ(prompts.asked().back().caption, texts::kOverwriteCaption);
        // The first question of each case names x.txt's full destination path.
        EXPECT_EQ(prompts.asked()[before].text, tmp.file("chosen/arch/x.txt"));
    }
    // "Overwrite" checked asks nothing.
    options.overwrite = true;
    tmp.write("chosen/arch/x.txt", "old x");
    const size_t before = prompts.asked().size();
    commands->unzip(QString::fromStdString(archive));
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("chosen/arch/x.txt")), "new x");
    EXPECT_EQ(prompts.asked().size(), before);
    // No scripted answer is left over.
    EXPECT_EQ(prompts.unanswered(), 0u);
}

TEST_F(ZipCommands, UnzipChecksTheChosenFolderAndFollowsIt) {
    const std::string archive = makeArchive();
    // With the folder browser cancelled, unzip stops before asking anything.
    browser.answer.reset();  // cancelled
    commands->unzip(QString::fromStdString(archive));
    EXPECT_TRUE(prompts.asked().empty());

    // A folder that does not exist gets the information message asking to select a directory.
    chooseFolder(tmp.file("no such folder"));
    commands->unzip(QString::fromStdString(archive));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, texts::kSelectDirectory);
    EXPECT_EQ(prompts.asked()[0].kind, "information");

    if (testsupport::havePeer("zip")) {
        // "zip -z" stores an archive comment that it reads from standard input; unzip must then
        // show that comment.
        const testsupport::RunResult r = run({"zip", "-z", archive}, "", "Made for the test\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // With true as the second argument, the browser's follow choice is expected to be shown and
    // the window to follow the chosen folder.
    chooseFolder(tmp.mkdir("to"), true);
    commands->unzip(QString::fromStdString(archive));
    if (testsupport::havePeer("zip")) {
        EXPECT_EQ(prompts.asked().back().kind, "information");
        EXPECT_EQ(prompts.asked().back().text, "Zip archive has a comment:\r\n\r\nMade for the test");
    }
    EXPECT_TRUE(browser.followShown);
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("to/arch/y.txt")), "new y");
    ASSERT_EQ(followed.size(), 1u);
    // followed holds the chosen folder itself, not the arch subfolder the files are extracted
    // into.
    EXPECT_EQ(followed[0].toStdString(), tmp.file("to"));  // the chosen folder, not the archive's
}

TEST_F(ZipCommands, UnzipAsksAgainAfterAWrongPasswordAndForgetsIt) {
    const std::string archive = makeArchive("right");
    ASSERT_EQ(entryText(archive, "x.txt", "right"), "new x");
    const size_t before = prompts.asked().size();
    chooseFolder(tmp.mkdir("out"));
    // Two answers are queued: the wrong one is refused and asked again, so unzip asks twice.
    prompts.script(std::optional<std::string>("wrong"));
    prompts.script(std::optional<std::string>("right"));
    commands->unzip(QString::fromStdString(archive));
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/arch/x.txt")), "new x");
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/arch/y.txt")), "new y");
    ASSERT_EQ(prompts.asked().size() - before, 2u);
    // Already the unzip's first password question carries the invalid-password caption and text.
    EXPECT_EQ(prompts.asked()[before].caption, texts::kInvalidPasswordCaption);
    EXPECT_EQ(prompts.asked()[before].text, texts::kInvalidPasswordText);
    // The accepted password is not kept in the engine after the unzip.
    EXPECT_EQ(commands->engine().Password, "");

    // Abort skips every encrypted entry with one question; the next unzip asks again.
    prompts.script(std::optional<std::string>());
    chooseFolder(tmp.mkdir("aborted"));
    commands->unzip(QString::fromStdString(archive));
    EXPECT_FALSE(fs::exists(tmp.file("aborted/arch/x.txt")));
    EXPECT_FALSE(fs::exists(tmp.file("aborted/arch/y.txt")));
    EXPECT_EQ(prompts.asked().size() - before, 3u);
    prompts.script(std::optional<std::string>("right"));
    chooseFolder(tmp.file("out"));
    // Overwrite is on so the files already in out/arch are replaced without overwrite questions,
    // leaving the password question as the fourth.
    options.overwrite = true;
    commands->unzip(QString::fromStdString(archive));
    EXPECT_EQ(prompts.asked().size() - before, 4u);
    EXPECT_EQ(prompts.unanswered(), 0u);
}

TEST_F(ZipCommands, CancelLeavesTheArchiveAndTheDestinationWhole) {
    // Enough data that the engine lets messages through several times.
    for (int i = 0; i < 24; ++i) tmp.write("big/f" + std::to_string(i) + ".bin", noise(300 << 10, i));
    currentFolder = QString::fromStdString(tmp.file("big"));
    options.relativePath = true;
    options.compIndex = 4;  // stored
    select({"big"});

    // A new archive is not left behind.
    zipName = QString::fromStdString(tmp.file("new.zip"));
    // true answers yes to the abort question that the click below raises.
    prompts.script(true);  // "Do you want to abort this operation?"
    // The lambda runs while the zip is busy; clicking btnAbort asks kAskAbort, and the yes stops
    // the zip.
    duringOperation([this] { statusBar->findChild<QPushButton*>("btnAbort")->click(); });
    commands->zip(selection);
    EXPECT_FALSE(fs::exists(tmp.file("new.zip")));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].text, texts::kAskAbort);
    EXPECT_EQ(prompts.asked()[1].text, texts::kZipAborted);
    // No file whose name starts with new.zip is left, so no temporary file remains either.
    EXPECT_EQ(testsupport::entriesStartingWith(tmp.path(), "new.zip").size(), 0u);

    // An archive being updated stays as it was.
    commands->zip(selection);
    const std::string original = testsupport::TempDir::read(tmp.file("new.zip"));
    tmp.write("big/added.txt", "more");
    prompts.script(true);
    duringOperation([this] { statusBar->findChild<QPushButton*>("btnAbort")->click(); });
    commands->zip(selection);
    // The aborted update leaves the archive byte for byte as it was.
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("new.zip")), original);

    // An unzip keeps what it finished and leaves nothing half-written.
    chooseFolder(tmp.mkdir("out"));
    prompts.script(true);
    duringOperation([this] { statusBar->findChild<QPushButton*>("btnAbort")->click(); });
    commands->unzip(QString::fromStdString(tmp.file("new.zip")));
    EXPECT_EQ(prompts.asked().back().text, texts::kUnzipAborted);
    // Unzip extracts into a folder named after the archive, here out/new.
    const std::string out = tmp.file("out/new");
    size_t whole = 0;
    // Every extracted file must be a whole copy of its source; whole counts them.
    if (fs::exists(out))
        for (const auto& e : fs::directory_iterator(out)) {
            const std::string name = e.path().filename().string();
            ASSERT_TRUE(fs::exists(tmp.file("big/" + name))) << "left behind: " << name;
            EXPECT_EQ(testsupport::TempDir::read(e.path().string()), testsupport::TempDir::read(tmp.file("big/" + name)));
            ++whole;
        }
    EXPECT_LT(whole, 25u);
    EXPECT_FALSE(commands->busy());
    // Once cancelled, the abort button and the progress bar are hidden again.
    EXPECT_TRUE(statusBar->findChild<QPushButton*>("btnAbort")->isHidden());
    EXPECT_TRUE(statusBar->findChild<QProgressBar*>("ProgressBar1")->isHidden());
}

TEST_F(ZipCommands, ASecondOperationIsRefusedWhileOneRuns) {
    for (int i = 0; i < 16; ++i) tmp.write("big/f" + std::to_string(i) + ".bin", noise(300 << 10, i));
    const std::string other = makeArchive();
    options.compIndex = 4;
    currentFolder = QString::fromStdString(tmp.file("big"));
    select({"big"});
    zipName = QString::fromStdString(tmp.file("big.zip"));
    chooseFolder(tmp.mkdir("out"));
    const size_t questions = prompts.asked().size();
    const int dialogs = saveDialogs;
    bool sawBusy = false;
    // Each of the four commands is called while the zip runs and must return without any dialog,
    // question or folder browser.
    duringOperation([&] {
        sawBusy = commands->busy();
        commands->zip(selection);
        commands->unzip(QString::fromStdString(other));
        commands->makeExe({QString::fromStdString(other)});
        commands->unpack(false);
    });
    commands->zip(selection);
    EXPECT_TRUE(sawBusy);
    // One save dialog, for the outer zip only.
    EXPECT_EQ(saveDialogs, dialogs + 1);
    EXPECT_EQ(browser.asked, 0);
    EXPECT_EQ(prompts.asked().size(), questions);
    EXPECT_FALSE(commands->busy());
    // The running zip still completes with all 16 files.
    EXPECT_EQ(entriesOf(tmp.file("big.zip")).size(), 16u);
}

TEST_F(ZipCommands, UnzipSaysWhatWentWrongAfterItsCleanUp) {
    // Not an archive: the engine's message, after the progress and Cancel are gone.
    tmp.write("fake.zip", "just some text, no end record");
    chooseFolder(tmp.mkdir("out"), true);
    commands->unzip(QString::fromStdString(tmp.file("fake.zip")));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, "error");
    // The engine's message is shown, and no folder is followed after the failure.
    EXPECT_EQ(prompts.asked()[0].text, "Incomplete Zip File");
    EXPECT_TRUE(followed.empty());
    EXPECT_FALSE(commands->busy());
    EXPECT_TRUE(statusBar->findChild<QProgressBar*>("ProgressBar1")->isHidden());

    // A damaged entry: the CRC message names it, it is not kept, the others are extracted.
    options.compIndex = 4;  // stored, so the damage reaches the data as it is
    // compIndex 4 is set before makeArchive, so x.txt's text is stored as plain bytes in the
    // archive.
    const std::string archive = makeArchive();
    std::string bytes = testsupport::TempDir::read(archive);
    // Changing the first byte of "new x" keeps the size but breaks the entry's CRC.
    const size_t at = bytes.find("new x");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'N';
    tmp.write("arch.zip", bytes);
    commands->unzip(QString::fromStdString(archive));
    EXPECT_EQ(prompts.asked().back().kind, "error");
    EXPECT_EQ(prompts.asked().back().text, "\r\nBAD CRC FOR FILE!\r\nCannot extract file: 'x.txt'.");
    // The damaged x.txt is not kept, while y.txt is still extracted.
    EXPECT_FALSE(fs::exists(tmp.file("out/arch/x.txt")));
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/arch/y.txt")), "new y");
}

TEST_F(ZipCommands, TheDropAreasTakeFilesAsACopy) {
    tmp.write("d/f.txt", "dropped");
    currentFolder = QString::fromStdString(tmp.file("d"));
    options.relativePath = true;
    QLabel zipArea, exeArea, unzipArea;
    commands->watchDropAreas(&zipArea, &exeArea, &unzipArea);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(tmp.file("d/f.txt")))});

    // A drag that may only move is refused: the source would delete the file.
    QDragEnterEvent moveOnly(QPoint(2, 2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zipArea, &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());

    zipName = QString::fromStdString(tmp.file("dropped.zip"));
    // With Copy also offered, the enter event is accepted.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zipArea, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zipArea, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The drop action is set to copy, so the source keeps its file.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The checks follow processEvents, so the work started by the drop has run by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(entryText(tmp.file("dropped.zip"), "f.txt"), "dropped");

    // The Unzip area extracts the dropped archive.
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(tmp.file("dropped.zip")))});
    chooseFolder(tmp.mkdir("out"));
    QDragEnterEvent unzipEnter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&unzipArea, &unzipEnter);
    QDropEvent unzipDrop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&unzipArea, &unzipDrop);
    QCoreApplication::processEvents();
    // The archive is extracted into a folder named after it, out/dropped.
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/dropped/f.txt")), "dropped");
}

}  // namespace
