/*
 * Worker threads claim jobs in index order under one mutex. Each job's cost is added to inFlight_
 * before its work starts and removed only when take hands the result back, so results the writer
 * has not taken yet still count against the budget. A single condition variable serves both sides:
 * workers wait for budget or stop, and take waits for completion.
 */
#include "zip/write/preparepipeline.h"

#include <chrono>

namespace orvo::zip {

PreparePipeline::PreparePipeline(std::vector<Job> jobs, unsigned workers, uint64_t memoryBudget)
    : jobs_(std::move(jobs)), slots_(jobs_.size()), budget_(memoryBudget) {
    // There is always at least one worker, and never more threads than jobs.
    if (workers == 0) workers = 1;
    for (unsigned i = 0; i < workers && i < jobs_.size(); ++i) threads_.emplace_back([this] { work(); });
}

PreparePipeline::~PreparePipeline() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
}

void PreparePipeline::work() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [&] {
            // inFlight_ == 0 lets an oversized job start alone: with a 384 MiB budget, a 500 MiB
            // hint waits until nothing else is in flight.
            return stop_ || next_ >= jobs_.size() || inFlight_ == 0 || inFlight_ + cost(next_) <= budget_;
        });
        if (stop_ || next_ >= jobs_.size()) return;
        const size_t i = next_++;
        inFlight_ += cost(i);
        // The file work runs unlocked, so other workers and take proceed meanwhile.
        lock.unlock();
        Slot done;
        try {
            done.result = prepareFile(jobs_[i].path, jobs_[i].settings);
        } catch (...) {
            // The exception is stored in the slot and rethrown by take on the writer's thread.
            done.error = std::current_exception();
        }
        lock.lock();
        slots_[i].result = std::move(done.result);
        slots_[i].error = done.error;
        slots_[i].done = true;
        cv_.notify_all();
    }
}

PreparedFile PreparePipeline::take(size_t i, const std::function<void()>& idle) {
    std::unique_lock lock(m_);
    while (!slots_[i].done) {
        // A timed wait lets idle run periodically even when no worker signals.
        cv_.wait_for(lock, std::chrono::milliseconds(50));
        if (!slots_[i].done && idle) {
            lock.unlock();
            idle();
            lock.lock();
        }
    }
    PreparedFile out = std::move(slots_[i].result);
    std::exception_ptr error = slots_[i].error;
    // Resetting the slot releases the taken result's memory.
    slots_[i] = Slot{};
    inFlight_ -= cost(i);
    taken_ = i + 1;
    lock.unlock();
    // Workers blocked on the budget recheck after the cost is released.
    cv_.notify_all();
    if (error) std::rethrow_exception(error);
    return out;
}

}  // namespace orvo::zip
