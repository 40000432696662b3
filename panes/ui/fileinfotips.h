#pragma once
// The file info tips of one pane: while the pane's "File Info" option is on,
// hovering over a list item shows its name, type, size, dates and attributes,
// a folder's total size or the first entries of a zip archive. The text is
// gathered on a worker thread (a folder walk or a large archive would stall
// the window) and shown when ready if the pointer is still on that item.
#include "panes/core/fileinfotip.h"

#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <atomic>
#include <memory>

class QAbstractItemView;

namespace panes {

class FilePane;

// A folder walk for a tip stops after this many entries and says so.
inline constexpr uint64_t kTipWalkEntries = 200000;

// The tip's text for an item path ("\r" between lines); empty when the path
// is neither a file nor a folder. May take long: call it off the UI thread.
// `cancel`, when set, cuts a folder walk short.
std::string fileInfoTip(const std::string& path, TipPane pane, const std::atomic<bool>* cancel = nullptr,
                        uint64_t walkEntries = kTipWalkEntries);

class FileInfoTips : public QObject {
    Q_OBJECT
public:
    FileInfoTips(FilePane& pane, TipPane which);
    ~FileInfoTips() override;

    // Starts gathering the tip of `path` for the item under the pointer.
    void request(const QString& path, QAbstractItemView* view, const QModelIndex& index);

signals:
    // A tip is ready (also when the pointer has moved on and it is not shown).
    void tipReady(const QString& path, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& path, const QString& text);

    FilePane& pane_;
    TipPane which_;
    base::qt::QtOwnerPoster poster_{this};
    base::WorkerJob job_{poster_};
    std::shared_ptr<std::atomic<bool>> cancel_;
    QString pending_;
    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
};

}  // namespace panes
