/*
 * Starts what the finish page names without waiting for it. Addresses and non-executable files go
 * to the desktop's opener, and executable files are started detached in their own folder.
 * restartComputer asks logind over the system bus and falls back to systemctl.
 */
#include "setup/runcommand.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

bool isAddress(const QString& text) {
    // Any "://" or a leading "mailto:" counts as an address.
    return text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

void openTarget(const std::string& target, const std::vector<std::string>& arguments) {
    const QString text = QString::fromStdString(target);
    if (isAddress(text)) {
        QDesktopServices::openUrl(QUrl(text));
        return;
    }
    const QFileInfo info(text);
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    // An executable file starts detached with its own folder as working folder. Any other existing
    // path is opened. A target that does not exist does nothing.
    if (info.isFile() && info.isExecutable()) {
        QProcess::startDetached(info.absoluteFilePath(), args, info.absolutePath());
    } else if (info.exists()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
}

void RunCommandLine(const std::string& commandLine) {
    const QString command = QString::fromStdString(commandLine).trimmed();
    if (command.isEmpty()) return;
    // An address, or a path that exists, is taken whole (it may hold blanks);
    // otherwise the first word is the program and the rest its arguments.
    if (isAddress(command) || QFileInfo::exists(command)) {
        openTarget(command.toStdString(), {});
        return;
    }
    // splitCommand honours quotes, so "\"My App\" -x" gives the program My App.
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty()) return;
    const QString program = words.takeFirst();
    std::vector<std::string> arguments;
    for (const QString& w : words) arguments.push_back(w.toStdString());
    openTarget(program.toStdString(), arguments);
}

void restartComputer() {
    QDBusInterface login(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                         QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (login.isValid()) {
        // The true argument lets logind ask for authorisation. An invalid interface or an error
        // reply falls back to systemctl.
        QDBusReply<void> reply = login.call(QStringLiteral("Reboot"), true);
        if (reply.isValid()) return;
    }
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
}
