// Program entry: locate the data, create the long-lived windows, run.
#include "app/core/startup.h"
#include "app/ui/commandicons.h"
#include "app/ui/main.h"
#include "editor/ui/scratchpad.h"
#include "tools/ui/folderbrowse.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orvo");
    app::ui::chooseIconTheme();

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const app::CommandLine commandLine(args);
    const auto locations = app::locate(QApplication::applicationFilePath().toStdString(), commandLine);

    // The long-lived windows, in this order. The browse dialog goes last: when
    // it is destroyed it stores its toolbar layout after the main window's save.
    auto frmMain = std::make_unique<TfrmMain>(locations, commandLine);
    auto frmBrowse = std::make_unique<TfrmBrowse>(locations.settingsFile, locations.readOnlyMode,
                                                  frmMain->recentList("BrowseMRUList"), frmMain->prompts());
    frmMain->setBrowseDialog(frmBrowse.get());
    auto frmScratchPad = std::make_unique<editor::ui::TfrmScratchPad>(frmMain->prompts());
    frmMain->setScratchPad(frmScratchPad.get());
    frmMain->showInRestoredState();
    const int result = application.exec();
    frmMain.reset();
    frmBrowse.reset();
    frmScratchPad.reset();
    return result;
}
