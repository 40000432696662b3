#pragma once
// How a worker thread hands work back to the thread that owns a component.
#include <functional>

namespace base {

class IOwnerPoster {
public:
    virtual ~IOwnerPoster() = default;
    // Queues `call` to run later on the owner's thread, in posting order.
    // Safe to call from any thread; never runs the call inline.
    virtual void post(std::function<void()> call) = 0;
};

}  // namespace base
