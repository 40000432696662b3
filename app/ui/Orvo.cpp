// Program entry: locate the data, create the long-lived windows, run.
#include "app/core/startup.h"
#include "app/ui/main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orvo");

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    const app::CommandLine commandLine(args);
    const auto locations = app::locate(QApplication::applicationFilePath().toStdString(), commandLine);

    TfrmMain frmMain(locations, commandLine);
    frmMain.showInRestoredState();
    return application.exec();
}
