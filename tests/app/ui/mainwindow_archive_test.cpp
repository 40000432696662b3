// The main window while an archive operation runs: its commands are off,
// and closing waits for the operation (asking first whether to abort it).
#include "app/ui/actionregistry.h"
#include "archive/ui/archivecommands.h"
#include "tests/app/ui/install.h"
#include "tests/support/fakeprompts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace {

using base::Command;

std::string noise(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = char(gen());
    return s;
}

// Answers the save dialog with `path` once it is shown, then runs `next` at
// the first moment the operation lets messages through.
void answerSaveDialog(const std::string& path, std::function<void()> next) {
    QTimer::singleShot(0, [path, next] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save zip as...");
        dialog->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept");
        QTimer::singleShot(0, next);
    });
}

class ArchiveInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        in.prompts = &prompts;
        for (int i = 0; i < 16; ++i) in.dir.write("data/f" + std::to_string(i) + ".bin", noise(300 << 10, i));
        window = in.startInConfig();
        window->show();
    }
    QStringList data() const { return {QString::fromStdString(in.dir.file("data"))}; }

    testsupport::FakePrompts prompts;
    Install in;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(ArchiveInWindow, TheArchiveCommandsAreOffWhileOneRuns) {
    auto* archive = window->archiveCommands();
    ASSERT_NE(archive, nullptr);
    std::map<Command, bool> during;
    bool unpackMenuOn = true;
    answerSaveDialog(in.dir.file("data.zip"), [&] {
        window->updateCommandStates();
        for (Command c : {Command::Zip, Command::Unzip, Command::MakeExe, Command::UnPackWithout, Command::UnPackWith})
            during[c] = window->commands().action(c)->isEnabled();
        unpackMenuOn = window->findChild<QMenu*>("menuUnPack")->menuAction()->isEnabled();
    });
    archive->zip(data());
    ASSERT_EQ(during.size(), 5u);
    for (const auto& [c, on] : during) EXPECT_FALSE(on) << base::commandInfo(c).objectName;
    EXPECT_FALSE(unpackMenuOn) << "the UnPack sub-menu is off with its commands";
    EXPECT_TRUE(std::filesystem::exists(in.dir.file("data.zip")));
    EXPECT_FALSE(archive->busy());
    // The drop areas say what they take.
    EXPECT_EQ(window->findChild<QLabel*>("pnlZipDrop")->toolTip(), "Drop file(s)/folder(s) to zip");
}

TEST_F(ArchiveInWindow, ClosingAsksThenWaitsForTheCancelledOperation) {
    prompts.script(false);  // "Do you want to abort this operation?" No: it goes on, the window stays
    prompts.script(true);   // asked again: Yes
    bool closedAtOnce = true;
    answerSaveDialog(in.dir.file("data.zip"), [&] {
        closedAtOnce = window->close();
        if (!closedAtOnce) closedAtOnce = window->close();
    });
    window->archiveCommands()->zip(data());
    EXPECT_FALSE(closedAtOnce);
    ASSERT_GE(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].text, "\r\nDo you want to abort this operation?");
    EXPECT_EQ(prompts.asked()[1].text, "\r\nDo you want to abort this operation?");
    EXPECT_EQ(prompts.asked().back().text, "\r\nZip operation has been aborted.");
    EXPECT_FALSE(std::filesystem::exists(in.dir.file("data.zip")));
    // The close comes once the operation has ended.
    EXPECT_TRUE(window->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
