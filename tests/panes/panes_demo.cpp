// A small window with both panes and the pane toolbars, for looking at them
// (screenshots under Xvfb). Usage: panes_demo <primary folder> <extra folder> [seconds]
#include "panes/ui/drivebar.h"
#include "panes/ui/favoritesbar.h"
#include "panes/ui/filemaskbox.h"
#include "panes/ui/filepane.h"
#include "panes/ui/shelllist.h"

#include <QAbstractItemView>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvo"));
    auto* layout = new QVBoxLayout(&window);
    auto* bars = new QHBoxLayout;
    panes::FilePane primary(panes::PaneRole::Primary);
    panes::FilePane extra(panes::PaneRole::Extra);
    // Links the primary and extra panes before either one navigates.
    panes::FilePane::link(primary, extra);
    auto* favorites = new panes::FavoritesBar;
    auto* mask = new panes::FileMaskBox(&primary);
    auto* drives = new panes::DriveBar;
    bars->addWidget(favorites);
    bars->addWidget(mask);
    // Stretch factor 1 gives the drive bar the spare width of the toolbar row.
    bars->addWidget(drives, 1);
    layout->addLayout(bars);
    layout->addWidget(&primary, 1);
    layout->addWidget(&extra, 1);
    // Both drive clicks and favorite choices navigate only the primary pane.
    QObject::connect(drives, &panes::DriveBar::driveClicked, &primary, [&](const QString& f) { primary.navigate(f); });
    QObject::connect(favorites, &panes::FavoritesBar::favoriteChosen, &primary,
                     [&](const QString& f) { primary.navigate(f); });
    // The window title follows the primary pane's caption.
    QObject::connect(&primary, &panes::FilePane::captionChanged, &window, &QWidget::setWindowTitle);
    primary.setPathBarVisible(true);
    extra.setPathBarVisible(true);
    // The two panes get different looks, view style 1 on the extra pane and grid lines on the
    // primary, so both show in one screenshot.
    extra.setViewStyle(1);
    primary.setGridLines(true);
    window.resize(1100, 760);
    window.show();
    // Without arguments, the primary pane opens the home folder and the extra pane opens "/".
    primary.navigate(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::homePath());
    extra.navigate(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/"));
    // Once the primary list has filled, its view takes focus and everything is selected, so the
    // selection is visible.
    QObject::connect(&primary, &panes::FilePane::listFilled, &primary, [&] {
        primary.list()->currentView()->setFocus();
        primary.selectAll();
    });
    // A third argument is a number of seconds after which the application quits; without it the
    // window stays open.
    if (argc > 3) QTimer::singleShot(argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() * 1000 : 0, &app, &QApplication::quit);
    return app.exec();
}
