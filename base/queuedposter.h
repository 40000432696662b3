#pragma once
// An owner thread without a window system: posted calls wait in a queue
// until the owner runs them. Used by the command-line front end and tests.
#include "base/ownerposter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace base {

class QueuedPoster : public IOwnerPoster {
public:
    void post(std::function<void()> call) override;

    // Runs posted calls, waiting for more, until `done` holds; false when
    // `timeout` passes first.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
    // Runs what is queued now, without waiting.
    void runPending();

private:
    bool takeOne(std::function<void()>& call);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> calls_;
};

}  // namespace base
