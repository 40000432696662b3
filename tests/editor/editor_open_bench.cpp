// Opens a large text file and prints the figures bench/editor-open.sh reports.
//   editor_open_bench page <file>            the Text Editor page (a read job, then the first paint)
//   editor_open_bench qplaintextedit <file>  QPlainTextEdit, for comparison
// Output: "first-paint <s> scroll-end <s> peak-kb <kB> freeze <ms>"
#include "base/prompts.h"
#include "base/recentlist.h"
#include "editor/ui/editorpage.h"
#include "editor/ui/textview.h"
#include "tests/support/peakmemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// Ticks every 5 ms: the longest gap between ticks is how long the window froze.
struct Watchdog {
    QTimer timer;
    QElapsedTimer since;
    qint64 longestMs = 0;
    Watchdog() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { longestMs = std::max(longestMs, since.restart()); });
        since.start();
        timer.start();
    }
};

// Paints the widget now, as the screen would show it.
void paintNow(QWidget* w) { w->grab(); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s page|qplaintextedit <file>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const std::string path = argv[2];
    double firstPaint = 0, scrollEnd = 0;
    qint64 freeze = 0;

    if (mode == QLatin1String("qplaintextedit")) {
        QPlainTextEdit edit;
        edit.resize(1000, 700);
        edit.show();
        paintNow(&edit);
        QElapsedTimer t;
        t.start();
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) return 1;
        edit.setPlainText(QString::fromUtf8(f.readAll()));
        paintNow(&edit);
        firstPaint = double(t.nsecsElapsed()) / 1e9;
        freeze = t.elapsed();  // all of it on the window's thread
        t.restart();
        edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
        paintNow(&edit);
        scrollEnd = double(t.nsecsElapsed()) / 1e9;
    } else {
        base::NoPrompts prompts;
        base::RecentList recent("TEMRUList", 5, base::RecentList::Kind::Paths);
        editor::EditorSettings settings;
        editor::ui::EditorPage page(prompts, recent, settings, {});
        page.resize(1000, 700);
        page.show();
        paintNow(&page);
        bool read = false;
        QObject::connect(&page, &editor::ui::EditorPage::readFinished, [&] { read = true; });
        Watchdog watch;
        QElapsedTimer t;
        t.start();
        if (!page.openPath(path)) return 1;
        if (!QTest::qWaitFor([&] { return read; }, 60000)) return 1;
        paintNow(page.memo());
        firstPaint = double(t.nsecsElapsed()) / 1e9;
        freeze = watch.longestMs;
        if (page.memo()->document().lineCount() < 2) return 1;
        t.restart();
        QTest::keyClick(page.memo(), Qt::Key_End, Qt::ControlModifier);
        paintNow(page.memo());
        scrollEnd = double(t.nsecsElapsed()) / 1e9;
    }
    std::printf("first-paint %.4f scroll-end %.4f peak-kb %ld freeze %lld\n", firstPaint, scrollEnd, testsupport::peakResidentKb(),
                (long long)freeze);
    return 0;
}
