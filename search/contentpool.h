#pragma once
// Content tests on helper threads while the walk goes on: the walk submits
// every entry that passed the cheaper tests, the helpers open and scan the
// files, and the walk gets the results back strictly in the order it
// submitted them, so matches are reported in the same order as by a walk
// that tests each file itself.
#include "base/job.h"
#include "base/posixio.h"
#include "search/direntry.h"
#include "search/searchcriteria.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace search {

// A folder the walk has moved on from stays open for the tests still to run in it.
struct OpenFolder {
    std::string path;  // with a trailing "/"
    base::posixio::UniqueFd fd;
};

class ContentPool {
public:
    using Deliver = std::function<void(const std::string& folder, const TDirEntry& entry)>;

    // `helpers` threads besides the walk; a cancel of `job` stops the remaining tests.
    ContentPool(const TContentCriteria& content, unsigned helpers, const base::JobContext& job);
    ~ContentPool();
    ContentPool(const ContentPool&) = delete;
    ContentPool& operator=(const ContentPool&) = delete;

    // Queues a test. readMetadata: the entry holds its kind and name only and
    // gets its size and stamps read when it passes. With many tests waiting,
    // the walk runs one itself. Accepted entries that are next in order are
    // handed to `deliver` before it returns.
    void submit(std::shared_ptr<OpenFolder> folder, TDirEntry entry, bool readMetadata, const Deliver& deliver);
    // Waits for every queued test and delivers the accepted entries (none
    // after an abort).
    void finish(const Deliver& deliver);

private:
    struct Test {
        std::shared_ptr<OpenFolder> folder;
        TDirEntry entry;
        bool readMetadata = false;
        bool accepted = false;
        bool done = false;
    };
    void helperLoop();
    void run(Test& t) const;
    // Runs a test taken off the queue with the lock released, then marks it done.
    void runUnlocked(std::unique_lock<std::mutex>& lock, Test& t) const;
    // Hands over the finished tests at the head of the order; with wait, all.
    void deliverInOrder(const Deliver& deliver, bool wait);

    const TContentCriteria& content_;
    const base::JobContext& job_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Test>> order_;    // submitted, not yet delivered
    std::deque<std::shared_ptr<Test>> waiting_;  // not yet started
    bool stopping_ = false;
    bool walkWaits_ = false;  // the walk sleeps until the next test in order is done
    std::vector<std::thread> helpers_;
};

}  // namespace search
