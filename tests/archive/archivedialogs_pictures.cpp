// Saves pictures of the archive dialogs and of a status bar while a zip
// runs, to look at. Usage: archivedialogs_pictures <output folder>
#include "archive/ui/archivecommands.h"
#include "archive/ui/archivedialogs.h"
#include "base/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace orvo::archive::ui;

namespace {

// Shows the widget and processes events so it is laid out and painted before grab() renders it. It
// is saved as <name>.png, then hidden so the next picture shows one dialog alone.
void save(QWidget& w, const QString& folder, const char* name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(folder + "/" + name + ".png");
    w.hide();
}

// The status bar of a window while a zip of a few megabytes runs.
void saveStatusBarDuringZip(const QString& folder) {
    // Twelve files of 1 << 20 bytes each, filled with 'a' through 'l', give about 12 MiB to zip.
    // If any file cannot be created, no picture is taken.
    QTemporaryDir work;
    for (int i = 0; i < 12; ++i) {
        QFile f(work.filePath(QString("f%1.bin").arg(i)));
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QByteArray(1 << 20, char('a' + i)));
    }
    QMainWindow window;
    window.resize(640, 120);
    window.setStatusBar(new QStatusBar);
    base::NoPrompts prompts;
    orvo::archive::ZipOptions options;
    options.compIndex = 0;
    ArchiveHost host;
    host.window = &window;
    host.statusBar = window.statusBar();
    host.prompts = &prompts;
    host.options = &options;
    host.currentFolder = [&] { return work.path(); };
    // The save dialog is replaced by a fixed out.zip in the work folder, so no dialog opens.
    host.chooseZipName = [&](const QString&, const QString&) { return std::optional<QString>(work.filePath("out.zip")); };
    ArchiveCommands commands(std::move(host));
    window.show();
    // The zero-delay shot fires only once an event loop runs, which happens inside commands.zip
    // below. So the grab catches the status bar mid-zip, not before it starts.
    QTimer::singleShot(0, [&] { window.grab().save(folder + "/StatusBar-zipping.png"); });
    QStringList items;
    for (int i = 0; i < 12; ++i) items << work.filePath(QString("f%1.bin").arg(i));
    commands.zip(items);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without an output folder argument the program exits with status 2 and saves nothing.
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    // The long path makes the dialog show its shortened file name.
    TfrmOverWrite overwrite("/home/someone/Documents/projects/2024/reports/quarterly/summary-final-version.txt");
    save(overwrite, folder, "frmOverWrite");
    TPasswordDlg password;
    password.findChild<QLineEdit*>("PasswordEdit")->setText("secret");
    save(password, folder, "PasswordDlg");
    TInvalidPwdDlg invalid;
    save(invalid, folder, "InvalidPwdDlg");
    saveStatusBarDuringZip(folder);
    return 0;
}
