// Fills a pane from a large folder and prints the figures bench/pane-fill.sh reports.
//   pane_fill_bench pane <folder>   plain directory pass, then the pane (both timed in this run)
//   pane_fill_bench qfsm <folder>   QFileSystemModel + QTreeView, for comparison
#include "panes/ui/filelistmodel.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"
#include "tests/support/peakmemory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

namespace {

double plainPass(const QString& folder, qint64* count) {
    QElapsedTimer t;
    t.start();
    qint64 n = 0, bytes = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        ++n;
    }
    *count = n;
    return double(t.nsecsElapsed()) / 1e9 + (bytes < 0 ? 1 : 0);
}

// Ticks every 5 ms while the list fills and scrolls the view a little on each
// tick, as a user would: the longest gap between ticks is how long the window froze.
struct Watchdog {
    QTimer timer;
    QElapsedTimer since;
    qint64 longestMs = 0;
    explicit Watchdog(QAbstractItemView* view) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, view] {
            longestMs = std::max(longestMs, since.restart());
            if (view) view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 3);
        });
    }
    void start() {
        since.start();
        timer.start();
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s pane|qfsm <folder>\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);

    if (mode == QLatin1String("qfsm")) {
        QFileSystemModel model;
        model.setIconProvider(new QFileIconProvider);
        QTreeView view;
        view.setModel(&model);
        view.resize(1000, 700);
        view.show();
        QCoreApplication::processEvents();
        const long before = testsupport::peakResidentKb();
        Watchdog dog(&view);
        QElapsedTimer t;
        QObject::connect(&model, &QFileSystemModel::directoryLoaded, [&](const QString& path) {
            if (path != folder) return;
            std::printf("qfsm_fill_s: %.3f\nqfsm_rows: %d\nqfsm_longest_block_ms: %lld\nqfsm_peak_mb: %.1f (before %.1f)\n",
                        double(t.nsecsElapsed()) / 1e9, model.rowCount(model.index(folder)), dog.longestMs,
                        double(testsupport::peakResidentKb()) / 1024, double(before) / 1024);
            app.quit();
        });
        t.start();
        dog.start();
        view.setRootIndex(model.setRootPath(folder));
        return app.exec();
    }

    // Warm the cache the same way for both: one untimed pass, then the timed one.
    qint64 entries = 0;
    plainPass(folder, &entries);
    const double plain = plainPass(folder, &entries);
    std::printf("entries: %lld\nplain_pass_s: %.3f\n", entries, plain);

    panes::FilePane pane(panes::PaneRole::Primary);
    pane.resize(1000, 700);
    pane.show();
    pane.navigate(QDir::tempPath());
    QCoreApplication::processEvents();
    const long before = testsupport::peakResidentKb();
    Watchdog dog(pane.list()->currentView());
    QElapsedTimer t;
    bool reported = false;
    QObject::connect(&pane, &panes::FilePane::listFilled, [&](const QString& shown) {
        if (shown != folder || reported) return;
        reported = true;
        const double fill = double(t.nsecsElapsed()) / 1e9;
        std::printf("pane_fill_s: %.3f\npane_rows: %d\nstatus: %s\npane_longest_block_ms: %lld\n"
                    "pane_peak_mb: %.1f (before %.1f)\n",
                    fill, pane.listModel() ? pane.list()->currentView()->model()->rowCount() : 0,
                    pane.statusText(0).toUtf8().constData(), dog.longestMs, double(testsupport::peakResidentKb()) / 1024,
                    double(before) / 1024);
        // Header clicks on a full list: how long until the new order shows,
        // and the longest time the window was frozen meanwhile.
        for (int column = 3; column >= 0; --column) {
            dog.longestMs = 0;
            dog.since.restart();
            QElapsedTimer s;
            s.start();
            pane.setSortColumn(column);
            while (pane.listModel()->isSorting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            std::printf("sort_column_%d_ms: %lld (window frozen at most %lld ms)\n", column, s.elapsed(),
                        dog.longestMs);
        }
        std::printf("ratio: %.2f\n", fill / plain);
        app.quit();
    });
    t.start();
    dog.start();
    pane.navigate(folder);
    return app.exec();
}
