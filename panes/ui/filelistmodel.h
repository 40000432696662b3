#pragma once
// The rows of one file list. A folder change empties the list and refills it
// from a reader job in batches; a re-read of the same folder (refresh, file
// mask, change notices) merges the new rows in, so selection and scroll
// position stay. loadFinished() marks the moment the list has been filled.
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "panes/ui/directoryreader.h"
#include "panes/ui/fileentry.h"

#include <QAbstractTableModel>
#include <QFileSystemWatcher>
#include <QHash>
#include <QIcon>
#include <QTimer>
#include <functional>
#include <vector>

namespace panes {

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);
    ~FileListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Renames the item on disk (the name column, edited in place). A name
    // holding "/", an existing name or a failed rename is refused and
    // renameFailed() says why.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Shows another folder: the list empties and fills again. "" is the
    // Computer folder, whose rows are the mounted volumes.
    void setFolder(const QString& folder);
    // Reads the shown folder again and merges the result.
    void reread();
    const QString& folder() const { return folder_; }
    bool isLoading() const { return loading_; }
    // A sort of a large list is under way on its worker.
    bool isSorting() const { return sorter_.running(); }

    void setFilter(const ReadFilter& filter);  // re-reads when it changes
    const ReadFilter& filter() const { return filter_; }
    SortSpec sortSpec() const { return sort_; }

    const FileEntry& entry(int row) const { return rows_[size_t(row)]; }
    QString pathOf(int row) const;
    int rowOf(const QString& name) const;

    // The picture shown for a row in thumbnail view, or a null icon.
    std::function<QIcon(const QString& path)> thumbnailFor;
    void thumbnailReady(const QString& path);

signals:
    void loadStarted(const QString& folder);
    void loadFinished(const QString& folder);
    void renameFailed(const QString& text);

private:
    void startRead(bool batched);
    void fillComputer(quint64 generation, bool batched);
    void appendBatch(quint64 generation, std::vector<FileEntry>&& batch);
    void finishFill(quint64 generation, std::vector<FileEntry>&& sorted, std::vector<int>&& order);
    void mergeRead(quint64 generation, std::vector<FileEntry>&& sorted);
    void applyOrder(std::vector<FileEntry>&& sorted, const std::vector<int>& order);
    void applySortedOrder(const std::vector<int>& idx);
    void startSortJob();
    void watch();

    QString folder_;
    std::vector<FileEntry> rows_;
    ReadFilter filter_;
    SortSpec sort_;
    SortSpec readSort_;
    base::qt::QtOwnerPoster poster_{this};
    DirectoryReader reader_{poster_};
    // Large lists are sorted on a worker, so a header click never stalls the window.
    base::WorkerJob sorter_{poster_};
    bool sortAgain_ = false;
    // Counts every change of the rows, so a worker's order for older rows is dropped.
    quint64 rowsVersion_ = 0;
    quint64 generation_ = 0;
    bool loading_ = false;
    QFileSystemWatcher watcher_;
    QTimer changeDelay_;
    QIcon folderIcon_;
    QIcon fileIcon_;
};

}  // namespace panes
