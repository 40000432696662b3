// Saves pictures of the main window with its lower area open on each page,
// to look at. Usage: mainwindow_pictures <output folder> [file for the hex viewer]
// Run under Xvfb (xvfb-run) for the desktop's icon theme, or offscreen.
#include "app/core/startup.h"
#include "app/ui/launchsplitter.h"
#include "app/ui/main.h"
#include "editor/hex/ui/hexviewerpage.h"
#include "launch/core/launcherfile.h"
#include "launch/ui/quicklaunchpage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Creates the parent folders first; if the file cannot be opened it is skipped without notice.
void write(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text.data(), qint64(text.size()));
}

// Builds an Application launcher from a name, a command and an icon name, and returns it as file
// text.
std::string program(const char* name, const char* exec, const char* icon) {
    launch::LauncherFile l;
    l.type = launch::LauncherType::Application;
    l.name = name;
    l.exec = exec;
    l.icon = icon;
    return launch::launcherText(l);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // When no theme is set or only hicolor is, Adwaita is chosen so the shortcuts' icon names can
    // resolve.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Pictures go to the current folder by default; the hex viewer shows this program's own binary
    // unless a file is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString hexFile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationFilePath();

    // A fresh installation with a few shortcuts, tabs and folder shortcuts.
    QTemporaryDir data;
    // An empty file stands as the executable with owner read, write and execute, unlike the 0555
    // that puts the tests into read-only mode.
    const QString exe = data.filePath("Orvo");
    write(exe, "");
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString links = data.filePath("links"), folders = data.filePath("folders");
    write(links + "/terminal.desktop", program("Terminal", "x-terminal-emulator", "utilities-terminal"));
    write(links + "/editor.desktop", program("Text Editor", "gedit %F", "accessories-text-editor"));
    write(links + "/calc.desktop", program("Calculator", "gnome-calculator", "accessories-calculator"));
    // The internet shortcut is written with CRLF line endings.
    write(links + "/site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    write(links + "/hosts.desktop", launch::launcherText(launch::linkLauncher("hosts", "/etc/hosts")));
    // Each subfolder of links becomes a Quick Launch tab.
    for (const char* tab : {"Tools", "Games", "Office", "Graphics"}) QDir().mkpath(links + "/" + tab);
    write(folders + "/home.desktop", launch::launcherText(launch::linkLauncher("Home", QDir::homePath().toStdString())));
    write(folders + "/tmp.desktop", launch::launcherText(launch::linkLauncher("tmp", "/tmp")));
    write(folders + "/etc.desktop", launch::launcherText(launch::linkLauncher("etc", "/etc")));

    // /ini and /links both point at the temp folder, so the window reads the shortcuts written
    // above and keeps its settings there.
    const app::CommandLine cmd({"/ini=" + data.path().toStdString(), "/links=" + data.path().toStdString()});
    TfrmMain window(app::locate(exe.toStdString(), cmd), cmd);
    window.resize(948, 633);
    window.show();
    // Opens the launch area to its restored height so every picture shows the page.
    window.launchSplitter()->restore();
    window.hexViewerPage()->loadFirst({hexFile});
    window.hexViewerPage()->goToOffset("0x40");
    struct Shot {
        const char* sheet;
        const char* file;
    };
    for (const Shot& s : {Shot{"TabSheetQL", "quicklaunch.png"}, Shot{"TabSheetFolders", "folders.png"},
                          Shot{"TabSheetHexView", "hexviewer.png"}}) {
        window.pageControl()->setCurrentWidget(window.pageControl()->findChild<QWidget*>(s.sheet));
        // A few event passes let the page switch, layout and icon loading finish before the grab.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // grab() renders the whole window, and the file name's extension sets the PNG format.
        window.grab().save(out + "/" + s.file);
    }
    return 0;
}
