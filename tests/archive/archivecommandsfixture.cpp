/*
 * Builds the ArchiveCommands under test from an ArchiveHost whose callbacks read and write fixture
 * members. A test steers the browse dialog, save dialog, selection and current folder by setting
 * fields before it runs a command. Afterwards it reads back counts such as saveDialogs and
 * followed. duringOperation queues work for the first moment the running command lets events
 * through.
 */
#include "tests/archive/archivecommandsfixture.h"

#include <QTimer>

namespace archivetest {

ArchiveCommandsTest::ArchiveCommandsTest() {
    statusBar = new QStatusBar(&window);
    currentFolder = QString::fromStdString(tmp.path());
    orvo::archive::ui::ArchiveHost host;
    host.window = &window;
    host.statusBar = statusBar;
    host.prompts = &prompts;
    host.options = &options;
    // Each lambda captures this, so it reads the field when it is called, not when the fixture is
    // built.
    host.browser = [this] { return &browser; };
    host.selectedPaths = [this] { return selection; };
    host.currentFolder = [this] { return currentFolder; };
    host.chooseZipName = [this](const QString&, const QString&) {
        // Counts how often a command opens the save dialog. It answers with zipName, which may be
        // empty to mean cancel.
        ++saveDialogs;
        return zipName;
    };
    host.editorDocument = [this] { return editorDocument; };
    host.followFolder = [this](const QString& folder) { followed.push_back(folder); };
    host.programFolder = tmp.mkdir("program");
    commands = std::make_unique<orvo::archive::ui::ArchiveCommands>(std::move(host));
}

void ArchiveCommandsTest::chooseFolder(const std::string& folder, bool follow) {
    tools::browse::BrowseResult r;
    // The chosen folder and the selected folder are set to the same path.
    r.folder = r.selectedFolder = folder;
    r.followUnzip = follow;
    browser.answer = r;
}

void ArchiveCommandsTest::select(const std::vector<std::string>& relative) {
    selection.clear();
    // The previous selection is dropped, then each relative name becomes a path under the
    // temporary folder.
    for (const std::string& r : relative) selection << QString::fromStdString(tmp.file(r));
}

void ArchiveCommandsTest::duringOperation(std::function<void()> call) {
    // A zero-delay shot runs only when an event loop processes events. Because commands.get() is
    // the context object, Qt drops the call if the commands are destroyed first.
    QTimer::singleShot(0, commands.get(), std::move(call));
}

}  // namespace archivetest
