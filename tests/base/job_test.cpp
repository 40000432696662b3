/*
 * Tests two ways of running a job body. WorkerJob runs the body on its own thread and passes
 * progress, posted calls, questions and the end report to an owner QueuedPoster, which delivers
 * them only when the owner drains its queue. PumpingJob runs the body on the caller's thread,
 * calls a pump function at each progress report and runs posted calls there. The tests drive the
 * owner with runUntil and runPending and script answers through FakePrompts. They check which
 * thread each callback runs on, the order of delivery, how a run ends, and that a stopped or
 * destroyed job drops everything still queued.
 */
#include "base/pumpingjob.h"
#include "base/queuedposter.h"
#include "base/workerjob.h"
#include "tests/support/fakeprompts.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using base::JobContext;
using base::JobEnd;
using namespace std::chrono_literals;

namespace {

// Drains the owner's queue until the job has ended.
bool runUntilEnded(base::QueuedPoster& owner, const base::WorkerJob& job) {
    // Waits at most 20 seconds and returns false if the job is still running by then; callers turn
    // that into a test failure.
    return owner.runUntil([&] { return !job.running(); }, 20s);
}

}  // namespace

TEST(WorkerJob, PostsProgressAndEndReachTheOwnerInOrder) {
    base::QueuedPoster owner;
    base::WorkerJob job(owner);
    const auto ownerThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    std::thread::id bodyThread, endThread;
    std::uint64_t lastDone = 0, lastTotal = 0;
    JobEnd end;
    // Starts as Failed so that the test passes only if the end callback overwrites it.
    end.kind = JobEnd::Kind::Failed;
    job.start(
        [&](JobContext& ctx) {
            bodyThread = std::this_thread::get_id();
            for (int i = 1; i <= 3; ++i) {
                // Values shifted by 33 need more than 32 bits, so the final done and total checks
                // catch any narrowing on the way to the owner.
                ctx.progress(std::uint64_t(i) << 33, std::uint64_t(3) << 33);  // beyond 32 bits
                // Each post is queued for the owner, and the order check shows that all of them
                // arrive before the end report.
                ctx.post([&seen, i] { seen.push_back("post " + std::to_string(i)); });
            }
        },
        {[&](std::uint64_t done, std::uint64_t total) { lastDone = done, lastTotal = total; },
         [&](const JobEnd& e) {
             end = e;
             endThread = std::this_thread::get_id();
             seen.push_back("end");
         }});
    EXPECT_TRUE(job.running());
    ASSERT_TRUE(runUntilEnded(owner, job));
    EXPECT_NE(bodyThread, ownerThread);
    EXPECT_EQ(endThread, ownerThread);
    EXPECT_EQ(seen, (std::vector<std::string>{"post 1", "post 2", "post 3", "end"}));
    EXPECT_EQ(end.kind, JobEnd::Kind::Completed);
    EXPECT_EQ(lastDone, std::uint64_t(3) << 33);
    EXPECT_EQ(lastTotal, std::uint64_t(3) << 33);
}

TEST(WorkerJob, HowAJobEnds) {
    struct Case {
        const char* name;
        base::JobBody body;
        bool cancelFirst;
        JobEnd::Kind kind;
        std::string error;
    };
    // A thrown std::exception gives its what() text, anything else gives Unknown error, and
    // JobCancelled or a body that returns after a cancel gives Cancelled with no error.
    const Case cases[] = {
        {"returns", [](JobContext&) {}, false, JobEnd::Kind::Completed, ""},
        {"throws an exception", [](JobContext&) { throw std::runtime_error("disk on fire"); }, false,
         JobEnd::Kind::Failed, "disk on fire"},
        {"throws something else", [](JobContext&) { throw 42; }, false, JobEnd::Kind::Failed, "Unknown error"},
        {"throws JobCancelled", [](JobContext&) { throw base::JobCancelled(); }, false, JobEnd::Kind::Cancelled, ""},
        {"returns after a cancel",
         [](JobContext& ctx) {
             while (!ctx.cancelled()) std::this_thread::sleep_for(1ms);
         },
         true, JobEnd::Kind::Cancelled, ""},
    };
    for (const Case& c : cases) {
        base::QueuedPoster owner;
        base::WorkerJob job(owner);
        JobEnd end;
        int ends = 0;
        job.start(c.body, {{}, [&](const JobEnd& e) { end = e, ++ends; }});
        if (c.cancelFirst) job.cancel();
        ASSERT_TRUE(runUntilEnded(owner, job)) << c.name;
        // Runs anything queued after the end, so a second end report would be counted.
        owner.runPending();
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(end.kind, c.kind) << c.name;
        EXPECT_EQ(end.error, c.error) << c.name;
        EXPECT_EQ(job.cancelRequested(), c.cancelFirst) << c.name << ": stays set until the next start";
    }
}

TEST(WorkerJob, StartWhileRunningIsRefusedAndARunCanFollowItsEnd) {
    base::QueuedPoster owner;
    base::WorkerJob job(owner);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int ends = 0;
    job.start([released](JobContext&) { released.wait(); }, {{}, [&](const JobEnd&) { ++ends; }});
    // The first run is still blocked on the future, so a second start throws logic_error and
    // leaves that run alone.
    EXPECT_THROW(job.start([](JobContext&) {}), std::logic_error);
    release.set_value();
    ASSERT_TRUE(runUntilEnded(owner, job));
    // Once the end has been delivered, the same object accepts a new start.
    job.start([](JobContext&) {}, {{}, [&](const JobEnd&) { ++ends; }});
    ASSERT_TRUE(runUntilEnded(owner, job));
    EXPECT_EQ(ends, 2);
}

TEST(WorkerJob, QuestionsAreAnsweredOnTheOwnersThread) {
    base::QueuedPoster owner;
    testsupport::FakePrompts prompts;
    // Answers are used in order: true goes to the yesNo and secret to the password, while
    // information takes no scripted answer.
    prompts.script(true);
    prompts.script(std::optional<std::string>("secret"));
    base::WorkerJob job(owner, &prompts);
    bool yes = false;
    std::optional<std::string> password;
    job.start([&](JobContext& ctx) {
        ctx.prompts().information("Zip", "Starting");
        yes = ctx.prompts().yesNo("File Exists Alert", "Replace existing file a.txt?");
        password = ctx.prompts().password("Password", "Enter password");
    });
    ASSERT_TRUE(runUntilEnded(owner, job));
    EXPECT_TRUE(yes);
    EXPECT_EQ(password, "secret");
    // texts records the message of every question, information included, in the order they were
    // asked.
    EXPECT_EQ(prompts.texts(), (std::vector<std::string>{"Starting", "Replace existing file a.txt?", "Enter password"}));
    EXPECT_EQ(prompts.unanswered(), 0u);
}

TEST(WorkerJob, WithoutPromptsEveryQuestionChangesNothing) {
    base::QueuedPoster owner;
    base::WorkerJob job(owner);
    std::vector<int> answers;
    job.start([&](JobContext& ctx) {
        base::Prompts& p = ctx.prompts();
        // Without a Prompts object each question gets the answer that changes nothing: no, Cancel,
        // OverwriteAnswer::None, no password and Abort.
        answers = {p.yesNo("", "") ? 1 : 0, int(p.yesNoCancel("", "")), int(p.overwrite("", "")),
                   p.password("", "") ? 1 : 0, int(p.retryIgnoreAbort("", ""))};
    });
    ASSERT_TRUE(runUntilEnded(owner, job));
    EXPECT_EQ(answers, (std::vector<int>{0, int(base::YesNoCancel::Cancel), int(base::OverwriteAnswer::None), 0,
                                         int(base::RetryAnswer::Abort)}));
}

TEST(WorkerJob, StopEndsAWaitingQuestionAndDropsTheRun) {
    base::QueuedPoster owner;
    testsupport::FakePrompts prompts;
    std::atomic<bool> asking{false};
    std::atomic<bool> answered{false};
    bool cancelledWhileAsking = false;
    int ends = 0;
    {
        base::WorkerJob job(owner, &prompts);
        job.start(
            [&](JobContext& ctx) {
                asking = true;
                try {
                    ctx.prompts().yesNo("Question", "Never answered");
                    answered = true;
                } catch (const base::JobCancelled&) {
                    cancelledWhileAsking = true;
                    throw;
                }
            },
            {{}, [&](const JobEnd&) { ++ends; }});
        while (!asking) std::this_thread::sleep_for(1ms);
        job.stop();  // the owner never drained its queue: this must not hang
        EXPECT_FALSE(job.running());
    }
    owner.runPending();  // the question and the end find the run dropped
    EXPECT_TRUE(cancelledWhileAsking);
    EXPECT_FALSE(answered);
    // The question was queued for the owner but dropped with the run, so the fake never saw it.
    EXPECT_TRUE(prompts.asked().empty());
    // The end report of a stopped run is dropped as well.
    EXPECT_EQ(ends, 0);
}

TEST(WorkerJob, DestroyedWhileRunningStopsTheWorker) {
    base::QueuedPoster owner;
    std::atomic<int> steps{0};
    int posted = 0;
    {
        base::WorkerJob job(owner);
        job.start([&](JobContext& ctx) {
            while (!ctx.cancelled()) {
                ++steps;
                ctx.post([&] { ++posted; });
                std::this_thread::sleep_for(1ms);
            }
        });
        while (steps < 3) std::this_thread::sleep_for(1ms);
    }
    const int atEnd = steps;
    std::this_thread::sleep_for(10ms);
    // The counter has stopped moving, so the worker thread is no longer running the body.
    EXPECT_EQ(steps, atEnd);
    owner.runPending();
    EXPECT_EQ(posted, 0) << "calls of a dropped run never reach the owner";
}

TEST(PumpingJob, PumpsAtEachReportAndRunsPostedCallsThere) {
    std::vector<std::string> seen;
    base::PumpingJob* self = nullptr;
    base::PumpingJob job([&] {
        seen.push_back("pump");
        if (seen.size() > 6) self->cancel();  // the Cancel button, reached through the pump
    });
    self = &job;
    job.onProgress = [&](std::uint64_t done, std::uint64_t) { seen.push_back("progress " + std::to_string(done)); };
    // Each block posts a call and then reports progress; the report runs onProgress, then the
    // pump, then the posted calls. The pump cancels on its entry that makes seen longer than 6
    // items, in the second round, so the loop exits at its third check.
    const JobEnd end = job.run([&](JobContext& ctx) {
        for (int block = 1; !ctx.cancelled(); ++block) {
            ctx.post([&seen, block] { seen.push_back("posted " + std::to_string(block)); });
            seen.push_back("block " + std::to_string(block));
            ctx.progress(std::uint64_t(block), 0);
        }
    });
    EXPECT_EQ(end.kind, JobEnd::Kind::Cancelled);
    // The cancel flag stays set after the run, and the next run clears it, as the last line
    // checks.
    EXPECT_TRUE(job.cancelRequested());
    EXPECT_EQ(seen, (std::vector<std::string>{"block 1", "progress 1", "pump", "posted 1",
                                              "block 2", "progress 2", "pump", "posted 2"}));
    EXPECT_EQ(job.run([](JobContext&) {}).kind, JobEnd::Kind::Completed) << "a new run clears the cancel";
}

TEST(PumpingJob, FailuresReachTheCallerAfterThePostedCalls) {
    base::PumpingJob job;
    std::vector<std::string> seen;
    // Unlike WorkerJob, PumpingJob rethrows the body's exception to the caller of run, after first
    // running the calls the body posted.
    EXPECT_THROW(job.run([&](JobContext& ctx) {
        ctx.post([&] { seen.push_back("posted"); });
        throw std::runtime_error("write failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(seen, (std::vector<std::string>{"posted"}));
    EXPECT_FALSE(job.running());
    // JobCancelled is not rethrown; it turns into a Cancelled end.
    EXPECT_EQ(job.run([](JobContext&) { throw base::JobCancelled(); }).kind, JobEnd::Kind::Cancelled);
}

TEST(PumpingJob, APumpedMessageCannotStartASecondRun) {
    base::PumpingJob* self = nullptr;
    bool refused = false;
    base::PumpingJob job([&] {
        try {
            // This re-enters run from the pump while the first run is still active.
            self->run([](JobContext&) {});
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    self = &job;
    // The single progress report calls the pump once, and the pump attempts the nested run.
    job.run([](JobContext& ctx) { ctx.progress(1, 1); });
    EXPECT_TRUE(refused);
}

TEST(PumpingJob, QuestionsGoStraightToTheOwnersPrompts) {
    testsupport::FakePrompts prompts;
    prompts.script(base::OverwriteAnswer::All);
    base::PumpingJob job({}, &prompts);
    base::OverwriteAnswer answer = base::OverwriteAnswer::No;
    // With PumpingJob the question goes straight to the given prompts, with no queue in between.
    job.run([&](JobContext& ctx) { answer = ctx.prompts().overwrite("Confirm", "Overwrite a.txt?"); });
    EXPECT_EQ(answer, base::OverwriteAnswer::All);
    EXPECT_EQ(prompts.asked(), (std::vector<testsupport::FakePrompts::Asked>{{"overwrite", "Confirm", "Overwrite a.txt?"}}));
}
