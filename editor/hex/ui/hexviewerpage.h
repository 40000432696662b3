#pragma once
// The Hex Viewer page: the read-only hex view of a dropped file, with Go to
// Offset (Ctrl+G) and Find (Ctrl+F, then F3) for bytes or text. A find runs
// as a job on a worker thread with its progress and a Cancel button below
// the view, so the window never waits for a large file.
#include "base/ownerposter.h"
#include "base/workerjob.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace base {
class Prompts;
}

namespace hex::ui {

class HexView;

struct FindSpec {
    QString text;
    bool hexBytes = false;   // the text is hex digits ("48 65 6C")
    bool matchCase = false;  // for text: letters must match in case
};

class HexViewerPage : public QWidget {
    Q_OBJECT
public:
    explicit HexViewerPage(base::Prompts& prompts, QWidget* parent = nullptr);
    ~HexViewerPage() override;

    HexView* view() const { return view_; }

    // What a drop does: the first path is loaded if there is one; an empty
    // file leaves the view as it was; a file that cannot be opened is reported.
    void loadFirst(const QStringList& paths);
    // Scrolls to a typed offset and marks that byte; false (after a message)
    // when it is no offset or lies beyond the end.
    bool goToOffset(const QString& text);
    // Looks for the bytes after the caret (from the start of the file when
    // nothing is marked); the match is marked when the job ends.
    void find(const FindSpec& spec);
    void findNext();
    bool findRunning() const { return job_.running(); }
    void cancelFind();

    QAction* goToAction() const { return goTo_; }
    QAction* findAction() const { return find_; }
    QAction* findNextAction() const { return findNext_; }

signals:
    void findFinished();

private:
    void askGoTo();
    void askFind();
    void showInfo();
    void findEnded(const base::JobEnd& end);

    base::Prompts& prompts_;
    std::unique_ptr<base::IOwnerPoster> poster_;
    base::WorkerJob job_;
    HexView* view_;
    QLabel* info_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QAction* goTo_;
    QAction* find_;
    QAction* findNext_;
    std::optional<FindSpec> lastFind_;
    std::optional<uint64_t> found_;
    uint64_t foundLength_ = 0;
};

}  // namespace hex::ui
