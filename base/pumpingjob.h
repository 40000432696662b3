#pragma once
// Runs a job on the calling (window) thread and lets the owner's pending
// messages through at each progress report, so a Cancel button stays live
// during long work that must stay on that thread. Posted calls wait until the
// next report or the end of the job. The pump is the owner's (for a window:
// its event processing); without one nothing is pumped.
#include "base/job.h"

#include <atomic>
#include <deque>

namespace base {

class PumpingJob {
public:
    using Pump = std::function<void()>;

    explicit PumpingJob(Pump pump = {}, Prompts* prompts = nullptr);
    PumpingJob(const PumpingJob&) = delete;
    PumpingJob& operator=(const PumpingJob&) = delete;

    // Called at each progress report, before the pump runs.
    std::function<void(std::uint64_t done, std::uint64_t total)> onProgress;

    // Runs `body` to its end: Completed, or Cancelled when it threw
    // JobCancelled or returned after a cancel. Anything else it throws reaches
    // the caller, after the calls it posted have run. std::logic_error when
    // a run is already under way (a pumped message started another).
    JobEnd run(const JobBody& body);
    // Asks the running job to stop; set until the next run(). The flag may be
    // read from helper threads the job runs.
    void cancel() { cancel_ = true; }
    bool cancelRequested() const { return cancel_; }
    bool running() const { return running_; }

private:
    class Context;
    void runPosted();

    Pump pump_;
    Prompts* prompts_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    std::deque<std::function<void()>> posted_;
};

}  // namespace base
