// Not a test: bench/copy-tree.sh runs it.
//   copy_tree_bench copy SRC DEST    copies SRC into the folder DEST through
//                                    the file operations core, as a paste does
//   copy_tree_bench window SRC DEST  the same through the panes' file commands
//                                    in a window, timing the longest stretch the
//                                    window's event loop was held up
#include "base/pumpingjob.h"
#include "panes/core/fileops.h"
#include "panes/ui/favoritesbar.h"
#include "panes/ui/filecommands.h"
#include "panes/ui/filepane.h"
#include "panes/ui/panecommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

panes::fileops::TransferRequest requestFor(const char* source, const char* destination) {
    return {panes::fileops::Transfer::Copy, {source}, destination};
}

int copyOnly(const char* source, const char* destination) {
    base::NoPrompts prompts;
    base::PumpingJob job({}, &prompts);
    panes::fileops::TransferTally tally;
    const auto request = requestFor(source, destination);
    const base::JobEnd end = job.run([&](base::JobContext& ctx) { panes::fileops::transfer(request, ctx, tally); });
    std::printf("files: %llu, bytes: %llu\n", (unsigned long long)tally.filesDone.load(),
                (unsigned long long)tally.bytesDone.load());
    return end.kind == base::JobEnd::Kind::Completed ? 0 : 1;
}

// Records the longest gap between two ticks of a 5 ms timer while the copy runs.
int copyInWindow(int argc, char** argv, const char* source, const char* destination) {
    QApplication app(argc, argv);
    QWidget window;
    auto* primary = new panes::FilePane(panes::PaneRole::Primary, &window);
    auto* extra = new panes::FilePane(panes::PaneRole::Extra, &window);
    auto* favorites = new panes::FavoritesBar(QString(), &window);
    class NoCommands : public base::CommandRegistry {
    public:
        void handle(base::Command, std::function<void()>) override {}
        void placeholder(base::Command) override {}
        void setEnabled(base::Command, bool) override {}
        bool isChecked(base::Command) const override { return false; }
        void setChecked(base::Command, bool) override {}
        void run(base::Command) override {}
    } commands;
    base::NoPrompts prompts;
    panes::FileCommands* files =
        panes::registerCommands(commands, {*primary, *extra, *favorites}, {prompts, &window, {}});
    window.show();
    primary->navigate(QString::fromUtf8(destination));

    QElapsedTimer clock, sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    QObject::connect(files, &panes::FileCommands::jobEnded, &app, &QApplication::quit);
    QTimer::singleShot(0, [&] {
        clock.start();
        sinceTick.start();
        tick.start();
        files->startTransfer(requestFor(source, destination));
    });
    app.exec();
    std::printf("copy in the window: %.3f s, longest block of the window: %lld ms\n", clock.elapsed() / 1000.0,
                (long long)longest);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "copy") == 0) return copyOnly(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "window") == 0) return copyInWindow(argc, argv, argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s copy|window SOURCE DESTINATION-FOLDER\n", argv[0]);
    return 2;
}
