#pragma once
// The one model for long work. A job runs with a context that lets it check
// for cancellation, report 64-bit progress, hand work back to the thread that
// owns it and ask the user through the prompt service. Runners (a worker
// thread, or a pumping runner on the UI thread) supply the context.
#include "base/prompts.h"

#include <cstdint>
#include <functional>
#include <string>

namespace base {

class JobContext {
public:
    virtual ~JobContext() = default;

    virtual bool cancelled() const = 0;
    // done of total work units (bytes, files, …); total 0 means unknown.
    virtual void progress(std::uint64_t done, std::uint64_t total) = 0;
    // Queues `call` on the owner's thread in posting order; never runs it inline.
    virtual void post(std::function<void()> call) = 0;
    // Prompts from a worker block until the owner's thread has the answer.
    virtual Prompts& prompts() = 0;
};

// A cancelled job ends by throwing this (or returning early after cancelled()).
class JobCancelled {};

using JobBody = std::function<void(JobContext&)>;

// How a job ended, as its owner learns it.
struct JobEnd {
    enum class Kind { Completed, Cancelled, Failed };
    Kind kind = Kind::Completed;
    std::string error;  // Failed: the text of what the job threw
};

}  // namespace base
