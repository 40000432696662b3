/*
 * Runs the start-up checks' programs and waits for them inside a nested event loop, so windows
 * keep painting during the wait. Targets opened through the shell go to openTarget after their
 * parameter string is split.
 */
#include "setup/qtsystemprobe.h"

#include "setup/core/desktopentry.h"
#include "setup/runcommand.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

void QtSystemProbe::runAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return;
    const QFileInfo program(QString::fromStdString(argv[0]));
    QStringList arguments;
    for (size_t i = 1; i < argv.size(); ++i) arguments << QString::fromStdString(argv[i]);
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    process.setArguments(arguments);
    // The program runs in its own folder, and its input comes from the null device so it cannot
    // block waiting to read.
    process.setWorkingDirectory(program.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        // A program that fails to start never emits finished, so this error is what ends the wait
        // instead.
        if (error == QProcess::FailedToStart) loop.quit();
    });
    process.start();
    // A synchronous start failure already leaves the process NotRunning, which skips the loop.
    // User input is excluded so the wizard cannot be clicked into again during the wait.
    if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtSystemProbe::openWithShell(const std::string& target, const std::string& parameters) {
    std::vector<std::string> arguments = setup::splitArguments(parameters);
    openTarget(target, arguments);
}

void QtSystemProbe::pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Waits without blocking painting; user input is held back until the timer fires.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
