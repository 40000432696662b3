#pragma once
// Reads files for the editor on a worker thread, one at a time, with
// progress and cancel; the outcome arrives on the window's thread.
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "editor/core/documentsession.h"

#include <QObject>
#include <functional>
#include <memory>

namespace editor::ui {

class FileReader : public QObject {
    Q_OBJECT
public:
    explicit FileReader(QObject* parent = nullptr);
    ~FileReader() override;

    // `done` runs once on this object's thread: the text, the reason it could
    // not be read, or neither when cancelled. One read at a time
    // (std::logic_error while one runs).
    void read(const std::string& path, std::function<void(ReadOutcome)> done);
    void cancel();
    bool reading() const { return job_.running(); }

signals:
    void started();
    void progress(quint64 done, quint64 total);
    void finished();

private:
    base::qt::QtOwnerPoster poster_;
    base::WorkerJob job_;
};

}  // namespace editor::ui
