#pragma once
// A job context that runs on the calling thread, with the scripted prompt
// service and a record of the progress reported.
#include "base/job.h"
#include "tests/support/fakeprompts.h"

#include <functional>
#include <vector>

namespace testsupport {

class SyncJob : public base::JobContext {
public:
    FakePrompts fake;
    std::vector<uint64_t> positions;  // every progress report's done value
    std::function<bool()> cancelWhen = [] { return false; };

    bool cancelled() const override { return cancelWhen(); }
    void progress(uint64_t done, uint64_t) override { positions.push_back(done); }
    // A posted call runs at once here.
    void post(std::function<void()> call) override { call(); }
    base::Prompts& prompts() override { return fake; }
};

}  // namespace testsupport
