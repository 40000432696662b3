#pragma once
// A job context that runs the job on the calling thread: for the
// command-line program and the tests (the window runs jobs on its worker).
#include "base/job.h"

#include <atomic>
#include <deque>

namespace orvo::archive {

class SyncJobContext : public base::JobContext {
public:
    explicit SyncJobContext(base::Prompts& prompts) : prompts_(prompts) {}

    bool cancelled() const override { return cancel_.load(); }
    void progress(std::uint64_t done, std::uint64_t total) override {
        done_ = done;
        total_ = total;
        if (onProgress) onProgress(done, total);
    }
    void post(std::function<void()> call) override { posted_.push_back(std::move(call)); }
    base::Prompts& prompts() override { return prompts_; }

    void cancel() { cancel_ = true; }
    // Runs what the job posted, in order.
    void runPosted() {
        while (!posted_.empty()) {
            auto call = std::move(posted_.front());
            posted_.pop_front();
            call();
        }
    }
    std::uint64_t done() const { return done_; }
    std::uint64_t total() const { return total_; }

    std::function<void(std::uint64_t, std::uint64_t)> onProgress;

private:
    base::Prompts& prompts_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> done_{0}, total_{0};
    std::deque<std::function<void()>> posted_;
};

}  // namespace orvo::archive
