// Opens a file in the hex view and prints what bench/hex-open.sh reports:
//   hex_open_bench <file>
// first_paint_ms  from the drop until the first screen is painted
// end_paint_ms    from Ctrl+End until the last screen is painted
// rows            rows on one screen (the peer reads as many bytes)
// peak_rss_mb     the process's peak resident memory, and before the file was opened
#include "editor/hex/ui/hexview.h"
#include "tests/support/peakmemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>

namespace {

// Paints the view's screen as the window system would have it painted.
void paint(hex::ui::HexView& view) {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&image);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    hex::ui::HexView view;
    view.resize(900, 700);
    view.show();
    QCoreApplication::processEvents();
    paint(view);  // the empty view: fonts and paint engine warmed up as in a running window
    const long before = testsupport::peakResidentKb();

    QElapsedTimer t;
    t.start();
    view.load(QString::fromLocal8Bit(argv[1]));
    paint(view);
    const double first = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&view, &end);
    paint(view);
    const double last = double(t.nsecsElapsed()) / 1e6;

    std::printf("first_paint_ms %.3f\nend_paint_ms %.3f\nrows %d\npeak_rss_mb %.1f\nrss_before_open_mb %.1f\n",
                first, last, view.visibleRows(), double(testsupport::peakResidentKb()) / 1024, double(before) / 1024);
    return 0;
}
