#pragma once
// The owner's side of a threaded search in tests: posted calls wait in a
// queue until the test thread runs them.
#include "search/ownerposter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QueuePoster : public search::IOwnerPoster {
public:
    void post(std::function<void()> call) override {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        ready_.notify_all();
    }

    // Runs posted calls until `done` holds; false on timeout.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            std::function<void()> call;
            {
                std::unique_lock lock(mutex_);
                if (!ready_.wait_until(lock, deadline, [&] { return !calls_.empty(); })) return false;
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            call();
        }
        return true;
    }

    size_t pending() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

    void runPending() {
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard lock(mutex_);
                if (calls_.empty()) return;
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            call();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> calls_;
};
