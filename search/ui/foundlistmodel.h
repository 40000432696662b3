#pragma once
// The rows of the Find File result list: name with its icon, and the folder
// in the "In Folder" column. Rows arrive in batches.
#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <vector>

namespace search::ui {

struct FoundItem {
    QString folder;  // without a trailing "/" (the root stays "/")
    QString name;
    bool isFolder = false;
};

class FoundListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn = 0, FolderColumn = 1 };
    explicit FoundListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void append(std::vector<FoundItem> items);
    void clear();
    const FoundItem& item(int row) const { return items_[size_t(row)]; }

private:
    std::vector<FoundItem> items_;
    QIcon fileIcon_;
    QIcon folderIcon_;
};

}  // namespace search::ui
