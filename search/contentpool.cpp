#include "search/contentpool.h"

#include "search/direnum.h"

namespace search {
namespace {
// A sleeping helper is woken once this many tests wait, not for each one:
// a wake-up costs more than a test of a small file.
constexpr size_t kWakeHelperAt = 16;
// More tests than this waiting and the walk helps: both cores stay busy,
// and the open folders kept for the tests stay few.
constexpr size_t kWalkHelpsAbove = 48;
}  // namespace

ContentPool::ContentPool(const TContentCriteria& content, unsigned helpers, const base::JobContext& job)
    : content_(content), job_(job) {
    for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { helperLoop(); });
}

ContentPool::~ContentPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void ContentPool::run(Test& t) const {
    if (job_.cancelled()) return;
    t.accepted = content_.Matches(t.folder->path, t.entry);
    if (t.accepted && t.readMetadata) t.accepted = DirEnum::readAt(t.entry.FolderFd, t.entry.Name, t.entry);
}

void ContentPool::runUnlocked(std::unique_lock<std::mutex>& lock, Test& t) const {
    lock.unlock();
    run(t);
    lock.lock();
    t.done = true;
}

void ContentPool::helperLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Test> t = std::move(waiting_.front());
        waiting_.pop_front();
        runUnlocked(lock, *t);
        if (walkWaits_) finished_.notify_one();
    }
}

void ContentPool::submit(std::shared_ptr<OpenFolder> folder, TDirEntry entry, bool readMetadata,
                         const Deliver& deliver) {
    auto t = std::make_shared<Test>();
    entry.FolderFd = folder->fd.get();
    t->folder = std::move(folder);
    t->entry = std::move(entry);
    t->readMetadata = readMetadata;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        order_.push_back(t);
        waiting_.push_back(std::move(t));
        if (waiting_.size() == kWakeHelperAt) work_.notify_one();
        if (waiting_.size() > kWalkHelpsAbove) {
            std::shared_ptr<Test> mine = std::move(waiting_.front());
            waiting_.pop_front();
            runUnlocked(lock, *mine);
        }
    }
    deliverInOrder(deliver, false);
}

void ContentPool::finish(const Deliver& deliver) { deliverInOrder(deliver, true); }

void ContentPool::deliverInOrder(const Deliver& deliver, bool wait) {
    for (;;) {
        std::shared_ptr<Test> t;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (order_.empty()) return;
            if (!order_.front()->done) {
                if (!wait) return;
                // The walk is done: it takes on tests no helper has started yet.
                if (!waiting_.empty()) {
                    std::shared_ptr<Test> mine = std::move(waiting_.front());
                    waiting_.pop_front();
                    runUnlocked(lock, *mine);
                    continue;
                }
                walkWaits_ = true;
                finished_.wait(lock, [this] { return order_.front()->done; });
                walkWaits_ = false;
            }
            t = std::move(order_.front());
            order_.pop_front();
        }
        if (t->accepted && !job_.cancelled()) deliver(t->folder->path, t->entry);
    }
}

}  // namespace search
