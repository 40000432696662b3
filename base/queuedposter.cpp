/*
 * Guards a queue of calls with a mutex; post wakes runUntil through the condition variable, and
 * the owner runs each call after releasing the lock, so a call may post again.
 */
#include "base/queuedposter.h"

namespace base {

void QueuedPoster::post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    ready_.notify_all();
}

bool QueuedPoster::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // milliseconds::max means no deadline; adding it to now() would overflow, so forever waits
    // without one.
    const bool forever = timeout == std::chrono::milliseconds::max();
    // The deadline is fixed once, so timeout bounds the whole run, not each wait.
    const auto deadline = forever ? std::chrono::steady_clock::time_point::max()
                                  : std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        std::function<void()> call;
        {
            std::unique_lock lock(mutex_);
            auto ready = [&] { return !calls_.empty(); };
            if (forever) ready_.wait(lock, ready);
            else if (!ready_.wait_until(lock, deadline, ready)) return false;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        call();
    }
    return true;
}

bool QueuedPoster::takeOne(std::function<void()>& call) {
    std::lock_guard lock(mutex_);
    if (calls_.empty()) return false;
    call = std::move(calls_.front());
    calls_.pop_front();
    return true;
}

void QueuedPoster::runPending() {
    std::function<void()> call;
    while (takeOne(call)) call();
}

}  // namespace base
