/*
 * Drives a job body on the calling thread: Context is the body's JobContext, and each progress
 * report runs onProgress, then the pump, then the calls posted so far.
 */
#include "base/pumpingjob.h"

#include <stdexcept>

namespace base {

class PumpingJob::Context : public JobContext {
public:
    explicit Context(PumpingJob& job) : job_(job) {}
    bool cancelled() const override { return job_.cancel_; }
    void progress(std::uint64_t done, std::uint64_t total) override {
        if (job_.onProgress) job_.onProgress(done, total);
        if (job_.pump_) job_.pump_();
        job_.runPosted();
    }
    void post(std::function<void()> call) override { job_.posted_.push_back(std::move(call)); }
    // Without Prompts, a NoPrompts owned by the context answers.
    Prompts& prompts() override { return job_.prompts_ ? *job_.prompts_ : none_; }

private:
    PumpingJob& job_;
    NoPrompts none_;
};

PumpingJob::PumpingJob(Pump pump, Prompts* prompts) : pump_(std::move(pump)), prompts_(prompts) {}

void PumpingJob::runPosted() {
    while (!posted_.empty()) {
        auto call = std::move(posted_.front());
        posted_.pop_front();
        call();
    }
}

JobEnd PumpingJob::run(const JobBody& body) {
    if (running_) throw std::logic_error("The job is already running");
    running_ = true;
    cancel_ = false;
    Context context(*this);
    JobEnd end;
    try {
        body(context);
        // A cancel the body noticed but returned from still counts as Cancelled.
        if (cancel_) end.kind = JobEnd::Kind::Cancelled;
    } catch (const JobCancelled&) {
        end.kind = JobEnd::Kind::Cancelled;
    } catch (...) {
        running_ = false;
        // The job's own failure is what the caller hears of.
        try {
            runPosted();
        } catch (...) {
        }
        // Calls still queued after a posted call threw are dropped, so the next run starts empty.
        posted_.clear();
        throw;
    }
    running_ = false;
    runPosted();
    return end;
}

}  // namespace base
