#pragma once
// The shortcut files of one folder as a list: caption (the launcher's name,
// else the file name without its extension) and icon, sorted as names are on
// this desktop, and read again whenever the folder changes. Sub-folders and
// other files are not listed.
#include <QAbstractListModel>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QStringList>
#include <QTimer>

namespace launch::ui {

class LauncherListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // extensions: the shortcut kinds listed, such as {".desktop", ".url"}.
    explicit LauncherListModel(QStringList extensions, QObject* parent = nullptr);

    // An empty folder lists nothing (read-only mode opens no data folder).
    void setFolder(const QString& folder);
    QString folder() const { return folder_; }
    void reload();

    QString pathAt(const QModelIndex& index) const;
    QModelIndex indexOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Item {
        QString path;
        QString caption;
        mutable QIcon icon;  // looked up when first shown
        mutable bool iconLoaded = false;
    };

    QStringList extensions_;
    QString folder_;
    QList<Item> items_;
    QFileSystemWatcher watcher_;
    QTimer reloadSoon_;
};

}  // namespace launch::ui
