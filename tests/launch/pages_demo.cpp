// The Quick Launch, Folders and Hex Viewer pages with sample contents, saved
// as pictures to look at. Usage: pages_demo <output folder>
// (offscreen, or under Xvfb for the icon theme: QIcon::setThemeName is set
// to Adwaita when no theme is named, as the window does).
#include "base/prompts.h"
#include "editor/hex/ui/hexview.h"
#include "editor/hex/ui/hexviewerpage.h"
#include "launch/core/launcherfile.h"
#include "launch/ui/folderspage.h"
#include "launch/ui/launchtabset.h"
#include "launch/ui/quicklaunchpage.h"
#include "launch/ui/shortcutlist.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Makes the parent folders first; if the file cannot be opened, nothing is written.
void write(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text.data(), qint64(text.size()));
}

// Builds an application launcher straight from its Exec text rather than from an argument list.
std::string app(const char* name, const char* exec, const char* icon) {
    launch::LauncherFile l;
    l.type = launch::LauncherType::Application;
    l.name = name;
    l.exec = exec;
    l.icon = icon;
    return launch::launcherText(l);
}

// Shown and given an event pass so that layout is done before the grab.
void save(QWidget& w, const QString& file) {
    w.show();
    QCoreApplication::processEvents();
    w.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // An empty theme name or "hicolor" both count as no theme, and a fallback theme is set so the
    // icons draw.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // With no argument, pictures go to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The sample folders live only as long as this temporary folder, which is removed when main
    // returns.
    QTemporaryDir data;
    const QString links = data.filePath("links"), folders = data.filePath("folders");
    write(links + "/terminal.desktop", app("Terminal", "x-terminal-emulator", "utilities-terminal"));
    write(links + "/editor.desktop", app("Text Editor", "gedit %F", "accessories-text-editor"));
    write(links + "/calc.desktop", app("Calculator", "gnome-calculator", "accessories-calculator"));
    write(links + "/site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    write(links + "/notes.desktop", launch::launcherText(launch::linkLauncher("Notes.txt", "/etc/hosts")));
    // Six more tabs, so the narrow picture needs the scroller.
    for (const char* tab : {"Tools", "Games", "Office", "Graphics", "Internet", "System"})
        QDir().mkpath(links + "/" + tab);
    write(folders + "/home.desktop", launch::launcherText(launch::linkLauncher("Home", QDir::homePath().toStdString())));
    write(folders + "/tmp.desktop", launch::launcherText(launch::linkLauncher("tmp", "/tmp")));
    write(folders + "/etc.desktop", launch::launcherText(launch::linkLauncher("etc", "/etc")));

    // A prompts object that shows nothing, so no dialog can block the run.
    base::NoPrompts prompts;

    QWidget ql;
    auto* qlLayout = new QVBoxLayout(&ql);
    qlLayout->setContentsMargins(0, 0, 0, 0);
    // The toolbar lives outside the page and is filled from the page's toolbarActions.
    auto* bar = new QToolBar(&ql);
    bar->setObjectName("QLToolbar");
    launch::ui::QuickLaunchPage::Context c;
    c.linksFolder = links;
    c.prompts = &prompts;
    auto* page = new launch::ui::QuickLaunchPage(c, &ql);
    bar->addActions(page->toolbarActions());
    qlLayout->addWidget(bar);
    qlLayout->addWidget(page);
    ql.resize(640, 260);
    page->refresh();
    save(ql, out + "/quicklaunch-large.png");
    page->setLargeIcons(false);
    // Main is selected again before the list-mode picture.
    page->tabSet()->tabs().setTabIndex(0);
    save(ql, out + "/quicklaunch-list.png");
    ql.resize(300, 260);
    save(ql, out + "/quicklaunch-narrow.png");

    launch::ui::FoldersPage::Context fc;
    fc.foldersFolder = folders;
    fc.prompts = &prompts;
    launch::ui::FoldersPage fp(fc);
    fp.resize(640, 220);
    save(fp, out + "/folders.png");

    hex::ui::HexViewerPage hp(prompts);
    hp.resize(900, 360);
    // The program's own executable serves as sample data for the hex view.
    hp.loadFirst({QCoreApplication::applicationFilePath()});
    hp.goToOffset("0x1F0");
    // Selects six bytes from 0x1F4, four bytes after the offset that goToOffset jumped to.
    hp.view()->select(0x1F4, 6);
    save(hp, out + "/hexviewer.png");
    return 0;
}
