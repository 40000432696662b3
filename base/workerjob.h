#pragma once
// Runs a job on a thread of its own. Progress, posted calls, the worker's
// questions and the end reach the owner's thread through an IOwnerPoster;
// nothing of a run reaches the owner after stop() or the runner's end.
#include "base/job.h"
#include "base/ownerposter.h"

#include <memory>
#include <thread>

namespace base {

class WorkerJob {
public:
    struct Handlers {
        // On the owner's thread: the latest figures (reports made between two
        // deliveries are merged into one).
        std::function<void(std::uint64_t done, std::uint64_t total)> onProgress;
        // On the owner's thread, once, after the worker thread has been joined.
        std::function<void(const JobEnd&)> onEnd;
    };

    // `prompts` answers the worker's questions on the owner's thread; without
    // it every question gets NoPrompts' answer.
    explicit WorkerJob(IOwnerPoster& poster, Prompts* prompts = nullptr);
    // stop(): the end is not delivered.
    ~WorkerJob();
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    // Starts `body` on a new thread; std::logic_error while a run is under way.
    void start(JobBody body, Handlers handlers = {});
    // Asks the running job to stop; it still ends through onEnd. A question
    // the worker is waiting on ends with JobCancelled.
    void cancel();
    // Waits for the worker thread without dropping its end (which still comes
    // through the poster). Ask only a cancelled job or one that asks nothing:
    // a question waits for the owner's thread.
    void wait();
    // cancel() and wait(), and nothing of this run reaches the owner afterwards.
    void stop();

    // From start() until onEnd has run (or stop()).
    bool running() const { return running_; }
    // Set by cancel() until the next start().
    bool cancelRequested() const;

private:
    struct Run;
    void deliverEnd(const std::shared_ptr<Run>& run, const JobEnd& end);

    IOwnerPoster& poster_;
    Prompts* prompts_;
    std::shared_ptr<Run> run_;
    std::thread thread_;
    bool running_ = false;
};

}  // namespace base
