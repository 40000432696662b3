/*
 * Runs RunInstallation on the worker thread and passes itself as the InstallView, so task and file
 * captions become Qt signals. Progress and the end arrive through the worker's handlers. result_
 * is set only when the run returns, so its absence at the end is reported as an aborted setup.
 */
#include "setup/installationjob.h"

#include "setup/core/session.h"

Q_DECLARE_METATYPE(setup::InstallResult)

InstallationJob::InstallationJob(setup::SetupSession& session, setup::InstallChoices choices, base::Prompts& prompts)
    : session_(session), choices_(std::move(choices)), prompts_(prompts), worker_(poster_, &prompts) {
    // The registration lets ended carry an InstallResult across threads.
    qRegisterMetaType<setup::InstallResult>();
}

// The worker is stopped before the members its task uses are destroyed.
InstallationJob::~InstallationJob() { worker_.stop(); }

void InstallationJob::start() {
    base::WorkerJob::Handlers handlers;
    handlers.onProgress = [this](std::uint64_t done, std::uint64_t) { emit progressed(int(done)); };
    handlers.onEnd = [this](const base::JobEnd& end) {
        // A question cancelled by the abort request, or the installation ending the setup.
        if (end.kind == base::JobEnd::Kind::Failed) prompts_.error("Setup", end.error);
        // result_ is still empty when RunInstallation threw SetupAborted or failed, so ended then
        // reports aborted with an empty result.
        if (result_) emit ended(false, *result_);
        else emit ended(true, {});
    };
    worker_.start(
        [this](base::JobContext& job) {
            try {
                result_ = setup::RunInstallation(session_, choices_, *this, job);
            } catch (const setup::SetupAborted&) {
            }
        },
        std::move(handlers));
}

void InstallationJob::task(const std::string& text) { emit taskChanged(QString::fromStdString(text)); }

void InstallationJob::file(const std::string& text) { emit fileChanged(QString::fromStdString(text)); }
