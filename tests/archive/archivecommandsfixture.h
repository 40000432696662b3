#pragma once
// The archive commands over a bare window: a status bar, scripted prompts,
// a scripted browse dialog and save dialog, and a selection the test sets.
#include "archive/core/zipoptions.h"
#include "archive/ui/archivecommands.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/tempdir.h"

#include <QStatusBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace archivetest {

class ScriptedBrowser : public tools::browse::FolderAsker {
public:
    std::optional<tools::browse::BrowseResult> answer;
    int asked = 0;
    std::optional<tools::browse::BrowseResult> ask(const tools::browse::BrowseRequest& request) override {
        ++asked;
        followShown = request.showFollowUnzip;
        return answer;
    }
    bool followShown = false;
};

class ArchiveCommandsTest : public ::testing::Test {
protected:
    ArchiveCommandsTest();

    // The browse dialog will answer with this folder (OK), "Follow Unzip" as given.
    void chooseFolder(const std::string& folder, bool follow = false);
    // Paths relative to the temporary folder, as the primary list's selection.
    void select(const std::vector<std::string>& relative);
    // Runs `call` at the first moment the running operation lets messages through.
    void duringOperation(std::function<void()> call);

    testsupport::TempDir tmp;
    testsupport::FakePrompts prompts;
    orvo::archive::ZipOptions options;
    ScriptedBrowser browser;
    QWidget window;
    QStatusBar* statusBar;
    QStringList selection;
    QString currentFolder;
    std::optional<QString> zipName;  // what the save dialog answers
    int saveDialogs = 0;
    std::vector<QString> followed;
    std::string editorDocument;  // the file in the editor
    std::unique_ptr<orvo::archive::ui::ArchiveCommands> commands;
};

}  // namespace archivetest
