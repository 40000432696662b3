#pragma once
// The file tools' commands on the primary pane: secure wipe (as a job),
// date/time stamping, the file list report, multiple folders and new text
// files. Each command checks its own preconditions; the window's command
// states enable them.
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "tools/core/newitems.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;
namespace base { class Prompts; }

namespace tools {

class ToolHost;
enum class ToolPane;

namespace ui {

class FileTools : public QObject {
    Q_OBJECT
public:
    FileTools(QWidget* window, base::Prompts& prompts, ToolHost& host);
    ~FileTools() override;

    void wipeFile();
    void setDateTime();
    void saveListToFile();
    void multipleFolders(ToolPane pane);
    void newTextFile(ToolPane pane);

    bool wipeRunning() const { return wipe_.running(); }

    // The dialogs, replaceable in tests: the chosen date and time, and the
    // typed folder chain (nullopt for Cancel).
    std::function<std::optional<QDateTime>()> askDateTime;
    std::function<std::optional<QString>(const QString& folder, bool selectAll)> askFolderChain;

signals:
    // A wipe has ended (whatever the outcome) and the panes are refreshed.
    void wipeEnded();

private:
    QWidget* window_;
    base::Prompts& prompts_;
    ToolHost& host_;
    NewTextFileCounter counter_;
    base::qt::QtOwnerPoster poster_{this};
    base::WorkerJob wipe_;
};

}  // namespace ui
}  // namespace tools
