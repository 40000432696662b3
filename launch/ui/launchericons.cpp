/*
 * Icons for shortcut files are resolved in layers. First comes the icon the launcher names: an
 * absolute path is read as an image file, and anything else is looked up as a theme name. Next
 * comes an icon for what the launcher leads to, chosen by its type and target. Last comes a style
 * or built-in fallback, and a launcher that cannot be read gets the generic file icon. The result
 * is redrawn into exact 16- and 32-pixel squares for the list.
 */
#include "launch/ui/launchericons.h"

#include "base/desktopentry.h"
#include "launch/core/launcherfile.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>

namespace launch::ui {
namespace {

QIcon fromName(const std::string& icon) {
    if (icon.empty()) return {};
    const QString name = QString::fromStdString(icon);
    if (name.startsWith('/')) {
        const QIcon file(name);
        // A path that loads no image still gives a QIcon, so it counts as none when it reports no
        // sizes and draws no 32-pixel pixmap, letting targetIcon take over.
        return file.availableSizes().isEmpty() && file.pixmap(32).isNull() ? QIcon() : file;
    }
    return QIcon::fromTheme(name);
}

// Without a theme: the style's file icon with a start arrow in its corner,
// in the sizes the list shows.
QIcon builtInProgramIcon() {
    QIcon icon;
    const QIcon file = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon arrow = QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
    for (const int size : {16, 32}) {
        QPixmap pixmap = file.pixmap(size);
        QPainter p(&pixmap);
        // The arrow covers the lower-right corner: at 16 pixels it is 10 wide and drawn at (6, 6);
        // at 32 it is 18 wide and drawn at (14, 14).
        const int a = size / 2 + 2;
        p.drawPixmap(size - a, size - a, arrow.pixmap(a));
        // The painter must end before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon targetIcon(const LauncherFile& launcher) {
    // One provider is created on first use and shared by all later calls.
    static const QFileIconProvider provider;
    if (launcher.type == LauncherType::Application) {
        const QIcon theme = QIcon::fromTheme(QStringLiteral("application-x-executable"));
        return theme.isNull() ? builtInProgramIcon() : theme;
    }
    const auto path = base::desktopentry::localPathOfUrl(launcher.url);
    // A URL with no local path, such as a web link, gets the HTML theme icon or the style's link
    // icon.
    if (!path) {
        const QIcon theme = QIcon::fromTheme(QStringLiteral("text-html"));
        return theme.isNull() ? QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon) : theme;
    }
    const QFileInfo target(QString::fromStdString(*path));
    // The target's MIME type names the theme icon; when the theme lacks it, the provider gives the
    // file's own icon.
    const QIcon theme = QIcon::fromTheme(QMimeDatabase().mimeTypeForFile(target).iconName());
    return theme.isNull() ? provider.icon(target) : theme;
}

// Every icon in the list's two sizes exactly, centred: themes offer some only
// smaller, which would put their captions out of line with the others.
QIcon inListSizes(const QIcon& icon) {
    QIcon out;
    for (const int size : {16, 32}) {
        const QPixmap pixmap = icon.pixmap(size);
        QPixmap square(size, size);
        square.fill(Qt::transparent);
        QPainter p(&square);
        // The pixmap is centred in the square: a 12-pixel pixmap in the 16 square is drawn at
        // offset 2. A null pixmap leaves the square transparent.
        p.drawPixmap((size - pixmap.width()) / 2, (size - pixmap.height()) / 2, pixmap);
        p.end();
        out.addPixmap(square);
    }
    return out;
}

QIcon iconOf(const QString& shortcutPath) {
    try {
        const LauncherFile launcher = readLauncherFile(shortcutPath.toStdString());
        const QIcon own = fromName(launcher.icon);
        return own.isNull() ? targetIcon(launcher) : own;
    } catch (const std::exception&) {
        // Any exception while reading the launcher falls back to the generic file icon, so a bad
        // file still shows in the list.
        return QFileIconProvider().icon(QAbstractFileIconProvider::File);
    }
}

}  // namespace

// Resolution and resizing together: every list icon comes through here.
QIcon launcherIcon(const QString& shortcutPath) { return inListSizes(iconOf(shortcutPath)); }

QIcon themedIcon(const char* themeName, QStyle::StandardPixmap fallback) {
    const QIcon theme = QIcon::fromTheme(QLatin1String(themeName));
    return theme.isNull() ? QApplication::style()->standardIcon(fallback) : theme;
}

}  // namespace launch::ui
