// The UnPack commands in the window: the 7-Zip library on its worker, the
// password, the end on the window's thread, one unpack at a time.
#include "archive/core/archivetexts.h"
#include "tests/archive/archivecommandsfixture.h"
#include "tests/support/process.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>
#include <random>

using namespace archivetest;
namespace texts = orvo::archive::texts;
namespace fs = std::filesystem;
using testsupport::run;

namespace {

// Each test needs the 7z peer to build its archives and is skipped without it.
class UnpackCommand : public ArchiveCommandsTest {
protected:
    void SetUp() override {
        if (!testsupport::havePeer("7z")) GTEST_SKIP() << "7z is not installed";
    }
    // docs.7z of a.txt and sub/b.txt, made now; encrypted (names too) with `password`.
    std::string make7z(const std::string& password = "") {
        tmp.write("src/a.txt", "alpha");
        tmp.write("src/sub/b.txt", std::string(100000, 'b'));
        std::vector<std::string> argv = {"7z", "a", "-bd", "-y", tmp.file("docs.7z"), "a.txt", "sub"};
        // With a password, -mhe=on encrypts the names too, so the password is needed to open the
        // archive at all.
        if (!password.empty()) argv.insert(argv.end(), {"-p" + password, "-mhe=on"});
        const testsupport::RunResult r = run(argv, tmp.file("src"));
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        return tmp.file("docs.7z");
    }
    // Runs one unpack to its end.
    void unpackAndWait(bool withPassword) {
        // The spy is made before unpack so an end signalled at once is not missed; the wait runs
        // only when a job actually started.
        QSignalSpy ended(commands.get(), &orvo::archive::ui::ArchiveCommands::operationEnded);
        commands->unpack(withPassword);
        if (commands->busy()) {
            ASSERT_TRUE(ended.wait(60000));
        }
    }
};

TEST_F(UnpackCommand, UnpacksIntoAFolderNamedAfterTheArchiveAndFollowsIt) {
    make7z();
    select({"docs.7z"});
    chooseFolder(tmp.mkdir("out"), true);
    unpackAndWait(false);
    EXPECT_TRUE(browser.followShown);
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/docs/a.txt")), "alpha");
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/docs/sub/b.txt")).size(), 100000u);
    EXPECT_TRUE(prompts.asked().empty());
    ASSERT_EQ(followed.size(), 1u);
    // The folder followed is the chosen one, not the docs folder created in it.
    EXPECT_EQ(followed[0].toStdString(), tmp.file("out"));
    EXPECT_FALSE(commands->busy());
    // Once idle, the status bar's progress bar is hidden again.
    EXPECT_TRUE(statusBar->findChild<QProgressBar*>("ProgressBar3")->isHidden());
}

TEST_F(UnpackCommand, AWrongPasswordFailsVisiblyThenTheRightOneUnpacks) {
    make7z("right");
    select({"docs.7z"});
    chooseFolder(tmp.mkdir("out"), true);
    prompts.script(std::optional<std::string>("wrong"));
    unpackAndWait(true);
    // The wrong password gives the invalid-password message and then an error for the failed
    // unpack, and nothing is written or followed.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].caption, texts::kInvalidPasswordCaption);
    EXPECT_EQ(prompts.asked()[0].text, texts::kInvalidPasswordText);
    EXPECT_EQ(prompts.asked()[1].kind, "error");  // the failure is said, not shown as success
    EXPECT_FALSE(fs::exists(tmp.file("out/docs/a.txt")));
    EXPECT_TRUE(followed.empty());

    prompts.script(std::optional<std::string>("right"));
    unpackAndWait(true);
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/docs/a.txt")), "alpha");
    // The right password adds one more prompt and unpacks into the same folder.
    EXPECT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(followed.size(), 1u);

    // Abort in the password dialog: nothing starts.
    prompts.script(std::optional<std::string>());
    const int browsed = browser.asked;
    commands->unpack(true);
    EXPECT_FALSE(commands->busy());
    EXPECT_EQ(browser.asked, browsed + 1);
    // Every scripted answer was used, so the cancel was consumed by the password dialog.
    EXPECT_EQ(prompts.unanswered(), 0u);
}

TEST_F(UnpackCommand, ChecksTheChosenFolderAndSaysWhenTheTypeIsUnknown) {
    make7z();
    select({"docs.7z"});
    // A folder that does not exist is refused before any job starts.
    chooseFolder(tmp.file("missing"));
    commands->unpack(false);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, texts::kSelectDirectory);
    EXPECT_FALSE(commands->busy());

    tmp.write("notes.qqq", "plain");
    select({"notes.qqq"});
    chooseFolder(tmp.mkdir("out"), true);
    unpackAndWait(false);
    ASSERT_EQ(prompts.asked().size(), 2u);
    // An unknown type still goes through the job and ends with this message, and no folder is
    // followed.
    EXPECT_EQ(prompts.asked()[1].text, "\r\nArchive type not supported.");
    EXPECT_TRUE(followed.empty());
}

TEST_F(UnpackCommand, ASecondOperationIsRefusedWhileOneRuns) {
    make7z();
    select({"docs.7z"});
    chooseFolder(tmp.mkdir("out"));
    QSignalSpy ended(commands.get(), &orvo::archive::ui::ArchiveCommands::operationEnded);
    commands->unpack(false);
    // While busy, a second unpack, an unzip and a zip are each refused without opening a dialog:
    // the folder browser was asked only once and no save dialog appeared.
    ASSERT_TRUE(commands->busy());
    commands->unpack(false);
    commands->unzip(QString::fromStdString(tmp.file("docs.7z")));
    commands->zip(selection);
    EXPECT_EQ(browser.asked, 1);
    EXPECT_EQ(saveDialogs, 0);
    ASSERT_TRUE(ended.wait(60000));
    // Only the first operation ends, and it finishes normally.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(testsupport::TempDir::read(tmp.file("out/docs/a.txt")), "alpha");
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(UnpackCommand, CancelAndClosingEndTheUnpackWithoutLeavingHalfFiles) {
    // Data that does not compress, so the unpack takes a while.
    std::mt19937 gen(7);
    for (int i = 0; i < 8; ++i) {
        // Eight files of 4 << 20 = 4,194,304 random bytes, stored with -mx=0.
        std::string data(4 << 20, '\0');
        for (char& c : data) c = char(gen());
        tmp.write("src/f" + std::to_string(i) + ".bin", data);
    }
    const testsupport::RunResult made = run({"7z", "a", "-bd", "-mx=0", tmp.file("big.7z"), "."}, tmp.file("src"));
    ASSERT_EQ(made.exitCode, 0) << made.out;
    select({"big.7z"});
    chooseFolder(tmp.mkdir("out"), true);

    // Cancel (Yes to the question): the unpack ends, nothing is said, nothing followed.
    QSignalSpy ended(commands.get(), &orvo::archive::ui::ArchiveCommands::operationEnded);
    // True answers Yes to the abort question asked when the Abort button is clicked.
    prompts.script(true);
    commands->unpack(false);
    ASSERT_TRUE(commands->busy());
    statusBar->findChild<QPushButton*>("btnAbort")->click();
    ASSERT_TRUE(ended.wait(60000));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].text, texts::kAskAbort);
    // Every file left in out/big must exist in src with the same size, so no temporary or
    // cut-short file remains; a missing out/big passes.
    auto checkWhole = [this] {
        if (!fs::exists(tmp.file("out/big"))) return;
        for (const auto& e : fs::directory_iterator(tmp.file("out/big"))) {
            const std::string name = e.path().filename().string();
            ASSERT_TRUE(fs::exists(tmp.file("src/" + name))) << "left behind: " << name;
            EXPECT_EQ(fs::file_size(e.path()), fs::file_size(tmp.file("src/" + name))) << name;
        }
    };
    checkWhole();

    // Closing the window asks too, and closes it once the unpack has ended.
    window.show();
    commands->unpack(false);
    prompts.script(false);
    EXPECT_FALSE(commands->closeQuery());  // No: it goes on
    prompts.script(true);
    EXPECT_FALSE(commands->closeQuery());  // Yes: cancelled, the close comes later
    ASSERT_TRUE(ended.wait(60000));
    // The deferred close is delivered as an event, so events are processed before checking the
    // window.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    checkWhole();
    // One abort question and two close questions in all.
    EXPECT_EQ(prompts.asked().size(), 3u);
    EXPECT_TRUE(followed.empty());
    // Once nothing runs, closing is allowed without a question.
    EXPECT_TRUE(commands->closeQuery());
}

}  // namespace
