#pragma once
// Files read and encoded on worker threads ahead of the writer, handed back
// strictly in entry order, so the archive's layout and every event stay in
// the order of a sequential write. Memory is bounded: a job starts only while
// the bytes of started-but-untaken jobs stay under the budget (a job larger
// than the budget runs alone).
#include "zip/write/preparedfile.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvo::zip {

class PreparePipeline {
public:
    struct Job {
        std::string path;
        EncodeSettings settings;
        uint64_t sizeHint = 0;
    };

    PreparePipeline(std::vector<Job> jobs, unsigned workers, uint64_t memoryBudget);
    // Stops the workers (a job under way finishes first) and joins them.
    ~PreparePipeline();
    PreparePipeline(const PreparePipeline&) = delete;
    PreparePipeline& operator=(const PreparePipeline&) = delete;

    size_t size() const { return jobs_.size(); }
    // The result of job i; jobs are taken in order, each once. While waiting,
    // `idle` runs about every 50 ms (message pumping, the cancel check; an
    // exception from it propagates). A failure of the job itself is rethrown.
    PreparedFile take(size_t i, const std::function<void()>& idle);

private:
    struct Slot {
        bool done = false;
        PreparedFile result;
        std::exception_ptr error;
    };
    void work();
    uint64_t cost(size_t i) const { return jobs_[i].sizeHint + 4096; }

    std::vector<Job> jobs_;
    std::vector<Slot> slots_;
    uint64_t budget_;
    std::mutex m_;
    std::condition_variable cv_;
    size_t next_ = 0;      // next job to start
    size_t taken_ = 0;     // jobs handed back
    uint64_t inFlight_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace orvo::zip
