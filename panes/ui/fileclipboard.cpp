/*
 * Puts a list of local paths on clipboard data in several file-manager formats at once, and reads
 * such a list back. It prefers the GNOME list and falls back to the plain URL list with KDE's cut
 * mark.
 */
#include "panes/ui/fileclipboard.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

namespace panes {

namespace {

const QString kGnomeFormat = QStringLiteral("x-special/gnome-copied-files");
const QString kKdeCutFormat = QStringLiteral("application/x-kde-cutselection");

QStringList localPaths(const QList<QUrl>& urls) {
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    return paths;
}

}  // namespace

QMimeData* fileListMimeData(const QStringList& paths, bool cut) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls.append(url);
        gnome += '\n' + url.toEncoded();
    }
    data->setUrls(urls);
    data->setData(kGnomeFormat, gnome);
    data->setData(kKdeCutFormat, cut ? "1" : "0");
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

std::optional<ClipboardFiles> filesOnClipboard(const QMimeData* data) {
    if (!data) return std::nullopt;
    ClipboardFiles files;
    if (data->hasFormat(kGnomeFormat)) {
        const QList<QByteArray> lines = data->data(kGnomeFormat).split('\n');
        QList<QUrl> urls;
        // Starts at 1 to skip the verb line. Blank lines give no address.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (!line.isEmpty()) urls.append(QUrl::fromEncoded(line));
        }
        files.cut = !lines.isEmpty() && lines.first().trimmed() == "cut";
        files.paths = localPaths(urls);
    }
    // If the GNOME list is missing or names no local file, the URL list is used. A missing KDE
    // mark reads as empty, which means copy.
    if (files.paths.isEmpty() && data->hasUrls()) {
        files.paths = localPaths(data->urls());
        files.cut = data->data(kKdeCutFormat).startsWith('1');
    }
    // Remote-only or empty data counts as no files at all.
    if (files.paths.isEmpty()) return std::nullopt;
    return files;
}

}  // namespace panes
