#include "launch/ui/launchericons.h"

#include "base/desktopentry.h"
#include "launch/core/launcherfile.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace launch::ui {
namespace {

QIcon fromName(const std::string& icon) {
    if (icon.empty()) return {};
    const QString name = QString::fromStdString(icon);
    if (name.startsWith('/')) {
        const QIcon file(name);
        return file.availableSizes().isEmpty() && file.pixmap(32).isNull() ? QIcon() : file;
    }
    return QIcon::fromTheme(name);
}

QIcon targetIcon(const LauncherFile& launcher) {
    static const QFileIconProvider provider;
    if (launcher.type == LauncherType::Application) {
        const QIcon theme = QIcon::fromTheme(QStringLiteral("application-x-executable"));
        return theme.isNull() ? provider.icon(QAbstractFileIconProvider::Computer) : theme;
    }
    const auto path = base::desktopentry::localPathOfUrl(launcher.url);
    if (!path) {
        const QIcon theme = QIcon::fromTheme(QStringLiteral("text-html"));
        return theme.isNull() ? provider.icon(QAbstractFileIconProvider::Network) : theme;
    }
    const QFileInfo target(QString::fromStdString(*path));
    const QIcon theme = QIcon::fromTheme(QMimeDatabase().mimeTypeForFile(target).iconName());
    return theme.isNull() ? provider.icon(target) : theme;
}

}  // namespace

QIcon launcherIcon(const QString& shortcutPath) {
    try {
        const LauncherFile launcher = readLauncherFile(shortcutPath.toStdString());
        const QIcon own = fromName(launcher.icon);
        return own.isNull() ? targetIcon(launcher) : own;
    } catch (const std::exception&) {
        return QFileIconProvider().icon(QAbstractFileIconProvider::File);
    }
}

QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback) {
    const QIcon theme = QIcon::fromTheme(QLatin1String(themeName));
    return theme.isNull() ? QApplication::style()->standardIcon(fallback) : theme;
}

}  // namespace launch::ui
