#pragma once
// The installation as a job on a worker thread: the wizard stays live, shows
// the progress and captions it reports, and hands its Cancel to it as the
// abort request. Questions reach the window through the prompt service.
#include "base/job.h"
#include "setup/core/installer.h"

#include <QObject>

#include <atomic>
#include <thread>

class InstallationJob : public QObject, private base::JobContext, private setup::InstallView {
    Q_OBJECT
public:
    InstallationJob(setup::SetupSession& session, setup::InstallChoices choices, base::Prompts& prompts);
    ~InstallationJob() override;

    void start();
    void requestAbort() { abort_ = true; }

signals:
    void progressed(int position);
    void taskChanged(const QString& text);
    void fileChanged(const QString& text);
    // aborted: the setup ends (AbortSetup); otherwise result holds how the run went.
    void ended(bool aborted, setup::InstallResult result);

private:
    bool cancelled() const override { return abort_; }
    void progress(std::uint64_t done, std::uint64_t total) override;
    void post(std::function<void()> call) override;
    base::Prompts& prompts() override { return prompts_; }
    void task(const std::string& text) override;
    void file(const std::string& text) override;

    setup::SetupSession& session_;
    setup::InstallChoices choices_;
    base::Prompts& prompts_;
    std::atomic<bool> abort_{false};
    std::thread worker_;
};
