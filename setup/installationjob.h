#pragma once
// The installation as a job on a worker thread: the wizard stays live, shows
// the progress and captions it reports, and hands its Cancel to it as the
// abort request. Questions reach the window through the prompt service.
#include "base/qt/qtownerposter.h"
#include "base/workerjob.h"
#include "setup/core/installer.h"

#include <QObject>

#include <optional>

class InstallationJob : public QObject, private setup::InstallView {
    Q_OBJECT
public:
    InstallationJob(setup::SetupSession& session, setup::InstallChoices choices, base::Prompts& prompts);
    ~InstallationJob() override;

    void start();
    void requestAbort() { worker_.cancel(); }

signals:
    void progressed(int position);
    void taskChanged(const QString& text);
    void fileChanged(const QString& text);
    // aborted: the setup ends (AbortSetup); otherwise result holds how the run went.
    void ended(bool aborted, setup::InstallResult result);

private:
    void task(const std::string& text) override;
    void file(const std::string& text) override;

    setup::SetupSession& session_;
    setup::InstallChoices choices_;
    base::Prompts& prompts_;
    base::qt::QtOwnerPoster poster_{this};
    base::WorkerJob worker_;
    std::optional<setup::InstallResult> result_;
};
