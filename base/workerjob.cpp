/*
 * Runs a JobBody on its own thread, with a shared Run object serving as both its JobContext and
 * its Prompts. Each call from the worker to the owner is posted through IOwnerPoster in a lambda
 * that holds the Run alive. On the owner's thread, each such call first checks live, which stop()
 * and deliverEnd() clear, so calls still queued after that do nothing. A question blocks the
 * worker on a condition variable until the owner answers or a cancel wakes it. The end is posted
 * last and joins the thread before onEnd runs.
 */
#include "base/workerjob.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace base {
namespace {

// Shared by every job that was built without prompts.
Prompts& silentPrompts() {
    static NoPrompts none;
    return none;
}

}  // namespace

// One run: the context the worker sees, and the state its posted calls share
// with the owner. `live` is read and written on the owner's thread only.
struct WorkerJob::Run : JobContext, Prompts {
    Run(IOwnerPoster& p, Prompts& owner, Handlers h) : poster(p), ownerPrompts(owner), handlers(std::move(h)) {}

    IOwnerPoster& poster;
    Prompts& ownerPrompts;
    Handlers handlers;
    std::weak_ptr<Run> self;
    bool live = true;
    // Atomic, so the worker can poll cancelled() without taking the mutex.
    std::atomic<bool> cancel{false};

    std::mutex mutex;  // guards the figures and the answers below
    std::condition_variable answered;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    bool progressQueued = false;

    // JobContext
    bool cancelled() const override { return cancel.load(std::memory_order_relaxed); }

    void progress(std::uint64_t d, std::uint64_t t) override {
        {
            std::lock_guard lock(mutex);
            done = d;
            total = t;
            // Only the first report after a delivery posts anything; later reports just overwrite
            // the figures. For example, reports (1,10), (2,10) and (3,10) made before the owner
            // runs give a single onProgress(3,10).
            if (progressQueued) return;
            progressQueued = true;
        }
        // The locked pointer keeps the Run alive until the posted call has run, even after run_
        // has moved on.
        poster.post([me = self.lock()] {
            std::uint64_t d = 0, t = 0;
            {
                std::lock_guard lock(me->mutex);
                // The flag is cleared under the lock, so a report that arrives after this read
                // posts again.
                me->progressQueued = false;
                d = me->done;
                t = me->total;
            }
            if (me->live && me->handlers.onProgress) me->handlers.onProgress(d, t);
        });
    }

    void post(std::function<void()> call) override {
        poster.post([me = self.lock(), call = std::move(call)] {
            if (me->live) call();
        });
    }

    Prompts& prompts() override { return *this; }

    void requestCancel() {
        {
            std::lock_guard lock(mutex);
            // cancel is set under the mutex, so a worker between its wait check and its sleep
            // cannot miss the wake-up.
            cancel = true;
        }
        answered.notify_all();
    }

    // Asks on the owner's thread and waits for the answer; a cancel ends the wait.
    template <class T, class Question>
    T ask(Question question) {
        struct Slot {
            std::optional<T> answer;
            std::exception_ptr failure;
        };
        // Shared, so the slot stays valid for the posted call even when the worker has already
        // given up.
        auto slot = std::make_shared<Slot>();
        poster.post([me = self.lock(), slot, question] {
            // Not live only after stop(), which has already set cancel, so the waiting worker
            // leaves through the cancel check.
            if (!me->live) return;
            std::optional<T> answer;
            std::exception_ptr failure;
            try {
                // An exception from the owner's prompt is carried back and rethrown on the
                // worker's thread.
                answer.emplace(question(me->ownerPrompts));
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(me->mutex);
                slot->answer = std::move(answer);
                slot->failure = failure;
            }
            me->answered.notify_all();
        });
        std::unique_lock lock(mutex);
        answered.wait(lock, [&] { return slot->answer || slot->failure || cancel.load(); });
        if (slot->failure) std::rethrow_exception(slot->failure);
        // An answer that arrives together with a cancel is still returned; only a wait with no
        // answer throws JobCancelled.
        if (!slot->answer) throw JobCancelled();
        return std::move(*slot->answer);
    }

    // Prompts, as the worker asks them.
    void information(const std::string& c, const std::string& t) override {
        // The comma operator gives the void prompt a bool result, because ask needs a value type.
        ask<bool>([c, t](Prompts& p) { return p.information(c, t), true; });
    }
    void warning(const std::string& c, const std::string& t) override {
        ask<bool>([c, t](Prompts& p) { return p.warning(c, t), true; });
    }
    void error(const std::string& c, const std::string& t) override {
        ask<bool>([c, t](Prompts& p) { return p.error(c, t), true; });
    }
    bool yesNo(const std::string& c, const std::string& t) override {
        return ask<bool>([c, t](Prompts& p) { return p.yesNo(c, t); });
    }
    YesNoCancel yesNoCancel(const std::string& c, const std::string& t) override {
        return ask<YesNoCancel>([c, t](Prompts& p) { return p.yesNoCancel(c, t); });
    }
    OverwriteAnswer overwrite(const std::string& c, const std::string& t) override {
        return ask<OverwriteAnswer>([c, t](Prompts& p) { return p.overwrite(c, t); });
    }
    std::optional<std::string> password(const std::string& c, const std::string& t) override {
        return ask<std::optional<std::string>>([c, t](Prompts& p) { return p.password(c, t); });
    }
    RetryAnswer retryIgnoreAbort(const std::string& c, const std::string& t) override {
        return ask<RetryAnswer>([c, t](Prompts& p) { return p.retryIgnoreAbort(c, t); });
    }
    bool retryCancel(const std::string& c, const std::string& t) override {
        return ask<bool>([c, t](Prompts& p) { return p.retryCancel(c, t); });
    }
};

WorkerJob::WorkerJob(IOwnerPoster& poster, Prompts* prompts) : poster_(poster), prompts_(prompts) {}

WorkerJob::~WorkerJob() { stop(); }

void WorkerJob::start(JobBody body, Handlers handlers) {
    if (running_) throw std::logic_error("The job is already running");
    // Assigning to a joinable std::thread would call std::terminate, so any earlier thread is
    // joined first.
    if (thread_.joinable()) thread_.join();
    auto run = std::make_shared<Run>(poster_, prompts_ ? *prompts_ : silentPrompts(), std::move(handlers));
    // A weak pointer, so the Run does not keep itself alive.
    run->self = run;
    run_ = run;
    running_ = true;
    thread_ = std::thread([this, run, body = std::move(body)] {
        JobEnd end;
        try {
            body(*run);
        } catch (const JobCancelled&) {
            end.kind = JobEnd::Kind::Cancelled;
        } catch (const std::exception& e) {
            end.kind = JobEnd::Kind::Failed;
            end.error = e.what();
        } catch (...) {
            end.kind = JobEnd::Kind::Failed;
            end.error = "Unknown error";
        }
        // A body that returned normally after a cancel request still ends as Cancelled.
        if (end.kind == JobEnd::Kind::Completed && run->cancelled()) end.kind = JobEnd::Kind::Cancelled;
        // The last thing the thread does: the owner joins it when this arrives.
        // `this` is used only while the run is live, which the destructor ends.
        run->poster.post([this, run, end] {
            if (run->live) deliverEnd(run, end);
        });
    });
}

void WorkerJob::deliverEnd(const std::shared_ptr<Run>& run, const JobEnd& end) {
    // The end is the thread's last post, so this join returns promptly.
    if (thread_.joinable()) thread_.join();
    run->live = false;
    // running_ is cleared before onEnd, so the handler may call start() again.
    running_ = false;
    if (run->handlers.onEnd) run->handlers.onEnd(end);
}

void WorkerJob::cancel() {
    if (run_) run_->requestCancel();
}

void WorkerJob::wait() {
    if (thread_.joinable()) thread_.join();
}

// cancel() first wakes a worker waiting on a question; otherwise wait() could block forever.
// Clearing live afterwards drops the progress and end calls still queued.
void WorkerJob::stop() {
    cancel();
    wait();
    if (run_) run_->live = false;
    running_ = false;
}

// The flag stays on the old Run until start() replaces run_.
bool WorkerJob::cancelRequested() const { return run_ && run_->cancelled(); }

}  // namespace base
