/*
 * Wraps unpackArchive in a job body, sorts each way it can end into an UnpackOutcome, and builds
 * the single message box text from it.
 */
#include "archive/core/unpackjob.h"

#include "archive/core/unpackerrors.h"

namespace orvo::archive {

namespace {

// More lines than this make a box taller than the screen.
constexpr size_t kListedFailures = 20;

}  // namespace

std::string UnpackOutcome::message() const {
    if (cancelled) return {};
    if (!report) return error;
    if (report->ok()) return {};
    const auto& failures = report->failures;
    std::string text = "\r\n" + std::to_string(failures.size()) +
                       (failures.size() == 1 ? " item" : " items") + " could not be unpacked:\r\n";
    // With 23 failures the text has the header, the first twenty lines and "... and 3 more".
    for (size_t i = 0; i < failures.size() && i < kListedFailures; ++i)
        text += "\r\n" + failures[i].name + ": " + failures[i].reason;
    if (failures.size() > kListedFailures)
        text += "\r\n... and " + std::to_string(failures.size() - kListedFailures) + " more";
    return text;
}

base::JobBody unpackJob(UnpackRequest request, std::function<void(const UnpackOutcome&)> done) {
    return [request = std::move(request), done = std::move(done)](base::JobContext& job) {
        UnpackOutcome outcome;
        try {
            outcome.report = unpackArchive(request, job);
        } catch (const EArchiveTypeNotSupported& e) {
            outcome.unsupportedType = true;
            outcome.error = e.what();
        } catch (const EUnpackError& e) {
            outcome.error = e.what();
        } catch (const base::JobCancelled&) {
            outcome.cancelled = true;
        } catch (const std::exception& e) {
            // Other exceptions get the leading line break that the unpack texts already carry.
            outcome.error = std::string("\r\n") + e.what();
        }
        // The lambda captures the outcome by value, so done runs on the owner's thread with it
        // after this body has returned.
        job.post([done, outcome] { done(outcome); });
    };
}

}  // namespace orvo::archive
