#include "setup/installationjob.h"

#include "setup/core/session.h"

Q_DECLARE_METATYPE(setup::InstallResult)

InstallationJob::InstallationJob(setup::SetupSession& session, setup::InstallChoices choices, base::Prompts& prompts)
    : session_(session), choices_(std::move(choices)), prompts_(prompts) {
    qRegisterMetaType<setup::InstallResult>();
}

InstallationJob::~InstallationJob() {
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

void InstallationJob::start() {
    worker_ = std::thread([this] {
        bool aborted = false;
        setup::InstallResult result;
        try {
            result = setup::RunInstallation(session_, choices_, *this, *this);
        } catch (const setup::SetupAborted&) {
            aborted = true;
        } catch (const std::exception& e) {
            prompts_.error("Setup", e.what());
            aborted = true;
        }
        emit ended(aborted, result);
    });
}

void InstallationJob::progress(std::uint64_t done, std::uint64_t) { emit progressed(int(done)); }

void InstallationJob::post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void InstallationJob::task(const std::string& text) { emit taskChanged(QString::fromStdString(text)); }

void InstallationJob::file(const std::string& text) { emit fileChanged(QString::fromStdString(text)); }
