// Setup: installs the files carried in its own executable.
#include "setup/Unit1.h"
#include "setup/core/consoleprompts.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// A termination signal stops a running installation as a confirmed Cancel
// does and ends the event loops normally, so the window's clean-up (which
// removes the setup data folder) still runs.
void quitOnTerminationSignals(QApplication& app, TForm1& form) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&form] {
        char buf[16];
        while (::read(signalPipe[0], buf, sizeof buf) > 0) {
        }
        form.abortInstallation();
        QCoreApplication::exit(1);
    });
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

// A silent installation needs no display; where there is none, its messages
// go to standard error instead of message boxes nobody could answer.
bool silentWithoutDisplay(int argc, char** argv) {
    bool silent = false;
    for (int i = 1; i < argc; ++i) silent |= QByteArray(argv[i]).compare("/S", Qt::CaseInsensitive) == 0;
    return silent && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = silentWithoutDisplay(argc, argv);
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TForm1 form;
    quitOnTerminationSignals(app, form);
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());

    setup::ConsolePrompts console(std::cerr);
    if (headless) form.setPrompts(console);
    switch (form.FormCreate(setup::ownExecutablePath(), args)) {
    case TForm1::Start::Wizard: break;
    case TForm1::Start::Ended: return 0;
    case TForm1::Start::Failed: return 1;
    }
    form.show();
    return app.exec();
}
