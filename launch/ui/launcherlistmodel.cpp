/*
 * LauncherListModel lists the files of one folder whose names end in one of the configured
 * extensions. The caption is the launcher's name, or the file name without that extension, and the
 * list is sorted by locale collation that compares numbers by value. A file system watcher on the
 * folder restarts a 50 ms single-shot timer, so a burst of changes causes a single reload. Each
 * reload rebuilds the whole list and resets the model, and icons are read only when a view first
 * asks for them.
 */
#include "launch/ui/launcherlistmodel.h"

#include "launch/core/launcherfile.h"
#include "launch/ui/launchericons.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace launch::ui {

LauncherListModel::LauncherListModel(QStringList extensions, QObject* parent)
    : QAbstractListModel(parent), extensions_(std::move(extensions)) {
    // Changes come in bursts (a drop of many files): read once they settle.
    reloadSoon_.setSingleShot(true);
    // Each directoryChanged restarts the timer, so the reload runs 50 ms after the last change in
    // a burst.
    reloadSoon_.setInterval(50);
    connect(&reloadSoon_, &QTimer::timeout, this, &LauncherListModel::reload);
    // qOverload<> selects QTimer::start() without arguments, keeping the 50 ms interval.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &reloadSoon_, qOverload<>(&QTimer::start));
}

void LauncherListModel::setFolder(const QString& folder) {
    // Any earlier watch is dropped, so only the current folder is watched.
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    // A folder that does not exist is not watched, and it stays unwatched if it appears later,
    // until setFolder is called again.
    if (!folder_.isEmpty() && QFileInfo(folder_).isDir()) watcher_.addPath(folder_);
    reload();
}

void LauncherListModel::reload() {
    QList<Item> items;
    if (!folder_.isEmpty()) {
        // Only files are listed; sub-folders, hidden files and the dot entries are left out.
        const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& info : entries) {
            const QString name = info.fileName();
            const auto ext = std::find_if(extensions_.begin(), extensions_.end(), [&](const QString& e) {
                // The first matching extension wins, compared in any case; the name must be longer
                // than the extension, so a file called just ".desktop" is skipped.
                return name.endsWith(e, Qt::CaseInsensitive) && name.size() > e.size();
            });
            if (ext == extensions_.end()) continue;
            Item item;
            item.path = info.absoluteFilePath();
            // For example, "Home.DESKTOP" with ".desktop" gives the caption "Home".
            item.caption = name.left(name.size() - ext->size());
            try {
                const std::string launcherName = readLauncherFile(item.path.toStdString()).name;
                if (!launcherName.empty()) item.caption = QString::fromStdString(launcherName);
            } catch (const std::exception&) {
                // Listed under its file name; starting it says what is wrong.
            }
            items.push_back(item);
        }
    }
    // Numbers by value needs a real collation; the C locale has none.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        const int c = collator.compare(a.caption, b.caption);
        // Equal captions are ordered by path so the order is fixed; numeric mode puts "Tab 2"
        // before "Tab 10".
        return c != 0 ? c < 0 : a.path < b.path;
    });
    // A full reset makes views query everything again; the new items carry no icons yet, so icons
    // are looked up again after each reload.
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

QString LauncherListModel::pathAt(const QModelIndex& index) const {
    // A valid index has a non-negative row; the upper check guards against indexes left over from
    // before a reset.
    return index.isValid() && index.row() < items_.size() ? items_[index.row()].path : QString();
}

QModelIndex LauncherListModel::indexOf(const QString& path) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].path == path) return index(i);
    return {};
}

// A flat list: only the invisible root has rows.
int LauncherListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(items_.size()); }

QVariant LauncherListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    const Item& item = items_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return item.caption;
    case Qt::DecorationRole:
        // The icon is built the first time a view asks for it and then kept in the mutable members
        // until the next reload.
        if (!item.iconLoaded) {
            item.icon = launcherIcon(item.path);
            item.iconLoaded = true;
        }
        return item.icon;
    case Qt::ToolTipRole: return item.path;
    default: return {};
    }
}

}  // namespace launch::ui
