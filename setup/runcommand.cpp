#include "setup/runcommand.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

bool isAddress(const QString& text) {
    return text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

void RunCommandLine(const std::string& commandLine) {
    const QString command = QString::fromStdString(commandLine).trimmed();
    if (command.isEmpty()) return;
    if (isAddress(command)) {
        QDesktopServices::openUrl(QUrl(command));
        return;
    }
    // A path that exists is taken whole (it may hold blanks); otherwise the
    // first word is the program and the rest its arguments.
    QString program = command;
    QStringList arguments;
    if (!QFileInfo::exists(program)) {
        arguments = QProcess::splitCommand(command);
        if (arguments.isEmpty()) return;
        program = arguments.takeFirst();
    }
    const QFileInfo info(program);
    if (info.isFile() && info.isExecutable()) {
        QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
    } else if (info.exists()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
}

void restartComputer() {
    QDBusInterface login(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                         QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (login.isValid()) {
        QDBusReply<void> reply = login.call(QStringLiteral("Reboot"), true);
        if (reply.isValid()) return;
    }
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
}
