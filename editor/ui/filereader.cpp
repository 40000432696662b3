/*
 * Reads one file at a time on a worker job and hands the result to a callback on the reader's own
 * thread, emitting started, progress and finished around it. The worker and the end handler share
 * one heap outcome: the worker fills it and the handler passes it on.
 */
#include "editor/ui/filereader.h"

#include "base/errors.h"
#include "base/posixio.h"
#include "editor/core/textfile.h"

#include <cerrno>
#include <new>

namespace editor::ui {

FileReader::FileReader(QObject* parent) : QObject(parent), poster_(this), job_(poster_) {}

FileReader::~FileReader() { job_.stop(); }

void FileReader::read(const std::string& path, std::function<void(ReadOutcome)> done) {
    auto outcome = std::make_shared<ReadOutcome>();
    base::WorkerJob::Handlers handlers;
    handlers.onProgress = [this](std::uint64_t d, std::uint64_t t) { emit progress(d, t); };
    handlers.onEnd = [this, outcome, done = std::move(done)](const base::JobEnd& end) {
        // A reason the worker set takes precedence over the job's own error; a cancel empties the
        // outcome, so done sees neither text nor error.
        if (end.kind == base::JobEnd::Kind::Failed && outcome->error.empty()) outcome->error = end.error;
        if (end.kind == base::JobEnd::Kind::Cancelled) *outcome = {};
        emit finished();
        done(std::move(*outcome));
    };
    emit started();
    job_.start(
        [path, outcome](base::JobContext& job) {
            try {
                outcome->text = readTextFile(path, &job, availableMemory());
            } catch (const base::IoError& e) {
                outcome->error = e.reason();
            } catch (const std::bad_alloc&) {
                outcome->error = base::posixio::errnoText(ENOMEM);
            }
        },
        std::move(handlers));
}

void FileReader::cancel() { job_.cancel(); }

}  // namespace editor::ui
