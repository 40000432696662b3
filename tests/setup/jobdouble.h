/*
 * Test doubles for the job context. SyncJob runs posted calls at once on the calling thread and
 * records the done value of every progress report. It asks a replaceable predicate whether the job
 * is cancelled, and it hands out a ScriptedPrompts. ScriptedPrompts logs each prompt as kind,
 * caption and text in calls. It answers overwrite, retry and yes/no prompts from queues that the
 * test fills beforehand, and gives a fixed answer once a queue is empty.
 */
#pragma once
// A job context that runs on the calling thread, with scripted answers to the
// prompt service and a record of everything asked and reported.
#include "base/job.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedPrompts : public base::Prompts {
public:
    struct Call {
        std::string kind, caption, text;
    };
    std::vector<Call> calls;
    // Answers are taken front first, one per prompt of that kind, so push them in the order the
    // prompts will come.
    std::deque<base::OverwriteAnswer> overwriteAnswers;  // empty: No
    std::deque<base::RetryAnswer> retryAnswers;          // empty: Abort
    std::deque<bool> yesNoAnswers;                       // empty: No

    void information(const std::string& c, const std::string& t) override { calls.push_back({"information", c, t}); }
    void warning(const std::string& c, const std::string& t) override { calls.push_back({"warning", c, t}); }
    void error(const std::string& c, const std::string& t) override { calls.push_back({"error", c, t}); }
    bool yesNo(const std::string& c, const std::string& t) override {
        calls.push_back({"yesNo", c, t});
        return next(yesNoAnswers, false);
    }
    base::YesNoCancel yesNoCancel(const std::string& c, const std::string& t) override {
        calls.push_back({"yesNoCancel", c, t});
        // This prompt does not use a queue. Every call gets Cancel, just as every password call
        // gets no value.
        return base::YesNoCancel::Cancel;
    }
    base::OverwriteAnswer overwrite(const std::string& c, const std::string& t) override {
        calls.push_back({"overwrite", c, t});
        return next(overwriteAnswers, base::OverwriteAnswer::No);
    }
    std::optional<std::string> password(const std::string& c, const std::string& t) override {
        calls.push_back({"password", c, t});
        return std::nullopt;
    }
    base::RetryAnswer retryIgnoreAbort(const std::string& c, const std::string& t) override {
        calls.push_back({"retryIgnoreAbort", c, t});
        return next(retryAnswers, base::RetryAnswer::Abort);
    }

private:
    template <class T>
    static T next(std::deque<T>& answers, T fallback) {
        if (answers.empty()) return fallback;
        T a = answers.front();
        answers.pop_front();
        return a;
    }
};

class SyncJob : public base::JobContext {
public:
    ScriptedPrompts prompts_;
    std::vector<uint64_t> positions;  // every progress report's done value
    // By default the job is never cancelled. A test can swap in a predicate, such as one that
    // counts calls, to cancel partway through.
    std::function<bool()> cancelWhen = [] { return false; };

    bool cancelled() const override { return cancelWhen(); }
    // Only the done value is kept. Tests check positions for order and count, not the total.
    void progress(uint64_t done, uint64_t) override { positions.push_back(done); }
    // The call runs before post returns, so anything the code under test posts has already
    // happened when it continues.
    void post(std::function<void()> call) override { call(); }
    base::Prompts& prompts() override { return prompts_; }
};

}  // namespace testsupport
