/*
 * Runs TFindFile over real temporary trees and checks it through its events: the order of begin,
 * folder, match and finish calls, which thread raises them when a QueuedPoster carries the
 * worker's calls back, how levels, masks, folder-ignore answers and hidden folders shape the
 * results, and the details reported per file. Further tests cover aborting, a second Execute while
 * busy, destruction mid-search, exceptions thrown inside handlers, and the parallel content scan,
 * which must report the same matches in the same order as scanning one file at a time.
 */
#include "search/FindFile.h"
#include "search/daycount.h"
#include "base/queuedposter.h"
#include "searchtree.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace search;
using Paths = std::vector<std::string>;

namespace {

// Four .txt files over three levels, plus b.log and a .txt inside the hidden folder .hid; root has
// no trailing separator, so cutting root.size() characters off a reported folder leaves "/" or
// "/sub/".
class EngineTree : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("a.txt", "a");
        dir.write("b.log", "b");
        dir.write("sub/c.txt", "c");
        dir.write("sub/deep/d.txt", "d");
        dir.write("side/e.txt", "e");
        dir.write(".hid/f.txt", "f");
        root = dir.path();
    }
    testsupport::TempDir dir;
    std::string root;
};

// Every call the engine makes, in order, as text.
struct Recorder {
    // Each event is recorded as text with the root cut off, so a whole run can be compared with
    // one vector.
    std::vector<std::string> events;
    std::thread::id finishThread;
    void attach(TFindFile& f, const std::string& root) {
        f.OnSearchBegin = [this](TFindFile&) { events.push_back("begin"); };
        f.OnSearchFinish = [this](TFindFile&) {
            events.push_back("finish");
            finishThread = std::this_thread::get_id();
        };
        // The folder arrives with its trailing separator, so the root folder is recorded as "/".
        f.OnFolderChange = [this, root](TFindFile&, const std::string& folder, TFolderIgnore&) {
            events.push_back("folder " + folder.substr(root.size()));
        };
        f.OnFileMatch = [this, root](TFindFile&, const TFileDetails& d) {
            events.push_back("match " + d.Folder.substr(root.size()) + d.Name);
        };
    }
};

}  // namespace

TEST_F(EngineTree, UnthreadedCallingOrder) {
    TFindFile find;
    find.Criteria().Files().setFileName("*.txt");
    find.Criteria().Files().setLocation(root);
    Recorder r;
    r.attach(find, root);
    // Without threading, Execute runs the whole search and returns after the finish event.
    find.Execute();
    EXPECT_FALSE(find.Busy());
    // All masks of a folder before its subfolders; subfolders in enumeration
    // order, so only the nesting is fixed here.
    ASSERT_GE(r.events.size(), 2u);
    EXPECT_EQ(r.events.front(), "begin");
    EXPECT_EQ(r.events.back(), "finish");
    EXPECT_EQ(r.events[1], "folder /");
    EXPECT_EQ(r.events[2], "match /a.txt");
    // pos gives events.size() for an event that never happened, which the hidden-folder check
    // relies on.
    auto pos = [&](const std::string& e) { return std::find(r.events.begin(), r.events.end(), e) - r.events.begin(); };
    EXPECT_LT(pos("folder /sub/"), pos("match /sub/c.txt"));
    EXPECT_LT(pos("match /sub/c.txt"), pos("folder /sub/deep/"));
    EXPECT_EQ(pos("folder /.hid/"), long(r.events.size())) << "hidden folders are not entered by default";
    // Four matches, a, c, d and e: b.log fails the mask and .hid is not entered.
    EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(), [](auto& e) { return e.rfind("match", 0) == 0; }), 4);
}

TEST_F(EngineTree, ThreadedRunMatchesOnWorkerAndEndsOnOwner) {
    base::QueuedPoster poster;
    TFindFile find(&poster);
    find.Criteria().Files().setFileName("*.txt");
    find.Criteria().Files().setLocation(root);
    find.setThreaded(true);
    std::mutex m;
    Paths found;
    std::set<std::thread::id> matchThreads;
    int finished = 0;
    find.OnFileMatch = [&](TFindFile&, const TFileDetails& d) {
        std::lock_guard lock(m);
        // root.size() + 1 drops the separator as well, giving paths such as "sub/c.txt".
        found.push_back(d.Folder.substr(root.size() + 1) + d.Name);
        matchThreads.insert(std::this_thread::get_id());
    };
    std::thread::id finishThread;
    find.OnSearchFinish = [&](TFindFile&) {
        ++finished;
        finishThread = std::this_thread::get_id();
    };
    find.Execute();
    // A threaded Execute returns with the search still busy; runUntil processes the calls posted
    // to this thread until the search ends or the time runs out.
    EXPECT_TRUE(find.Busy());
    ASSERT_TRUE(poster.runUntil([&] { return !find.Busy(); }, std::chrono::seconds(20)));
    EXPECT_EQ(finished, 1);
    // Finish arrives on the owning thread, while every match came from a single other thread, the
    // worker.
    EXPECT_EQ(finishThread, std::this_thread::get_id());
    ASSERT_EQ(matchThreads.size(), 1u);
    EXPECT_NE(*matchThreads.begin(), std::this_thread::get_id());
    EXPECT_EQ(sorted(found), (Paths{"a.txt", "side/e.txt", "sub/c.txt", "sub/deep/d.txt"}));
}

TEST_F(EngineTree, LevelsAndMasks) {
    struct Case {
        const char* name;
        std::function<void(TFileCriteria&)> setup;
        Paths expected;
    };
    const Case cases[] = {
        {"MaxLevel 1: the folder itself", [](auto& f) { f.setMaxLevel(1); }, {"a.txt"}},
        {"MaxLevel 2: and its direct subfolders", [](auto& f) { f.setMaxLevel(2); }, {"a.txt", "side/e.txt", "sub/c.txt"}},
        {"MinLevel 2: nothing from the folder itself", [](auto& f) { f.setMinLevel(2); },
         {"side/e.txt", "sub/c.txt", "sub/deep/d.txt"}},
        {"no subfolders", [](auto& f) { f.setSubfolders(false); }, {"a.txt"}},
        {"two masks that both match report twice",
         [](auto& f) { f.setFileName("*.txt;a*"); f.setMaxLevel(1); }, {"a.txt", "a.txt"}},
    };
    for (const auto& c : cases) {
        TFindFile find;
        find.Criteria().Files().setFileName("*.txt");
        find.Criteria().Files().setLocation(root);
        // Each row starts from *.txt at the root and changes one setting.
        c.setup(find.Criteria().Files());
        EXPECT_EQ(sorted(runSearch(find, root)), c.expected) << c.name;
    }
}

TEST_F(EngineTree, FolderIgnoreAnswers) {
    struct Case {
        TFolderIgnore answer;
        Paths expected;
    };
    // fiJustThis skips the files of /sub/ but still enters /sub/deep/; fiJustSubfolders keeps the
    // files of /sub/ and skips its subfolders.
    const Case cases[] = {
        {fiNone, {"a.txt", "side/e.txt", "sub/c.txt", "sub/deep/d.txt"}},
        {fiJustThis, {"a.txt", "side/e.txt", "sub/deep/d.txt"}},
        {fiJustSubfolders, {"a.txt", "side/e.txt", "sub/c.txt"}},
        {fiThisAndSubfolders, {"a.txt", "side/e.txt"}},
    };
    for (const auto& c : cases) {
        TFindFile find;
        find.Criteria().Files().setFileName("*.txt");
        find.Criteria().Files().setLocation(root);
        find.OnFolderChange = [&](TFindFile&, const std::string& folder, TFolderIgnore& ignore) {
            // The handler is offered fiNone each time and may replace it; only /sub/ gets the
            // row's answer.
            EXPECT_EQ(ignore, fiNone);
            if (folder == root + "/sub/") ignore = c.answer;
        };
        EXPECT_EQ(sorted(runSearch(find, root)), c.expected) << "answer " << c.answer;
    }
}

TEST_F(EngineTree, HiddenFoldersEnteredOnlyWhenHiddenIsIgnored) {
    TFindFile find;
    find.Criteria().Files().setFileName("f.txt");
    find.Criteria().Files().setLocation(root);
    // With the default Hidden status .hid is not entered; setting Hidden to fsIgnore lets the walk
    // into it.
    EXPECT_TRUE(runSearch(find, root).empty());
    find.Criteria().Attributes().setHidden(fsIgnore);
    EXPECT_EQ(runSearch(find, root), (Paths{".hid/f.txt"}));
}

TEST(Engine, EmptyTargetListRaisesOnlyBeginAndFinish) {
    // Without a location there are no targets, yet both modes still raise begin and finish, the
    // threaded mode through the poster.
    for (bool threaded : {false, true}) {
        base::QueuedPoster poster;
        TFindFile find(&poster);
        find.setThreaded(threaded);
        Recorder r;
        r.attach(find, "");
        find.Execute();
        ASSERT_TRUE(poster.runUntil([&] { return !find.Busy(); }, std::chrono::seconds(20)));
        EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "finish"})) << "threaded " << threaded;
    }
}

TEST(Engine, MatchDetails) {
    testsupport::TempDir dir;
    dir.write("one.txt", "12345");
    TFindFile find;
    find.Criteria().Files().setLocation(dir.path());
    std::vector<TFileDetails> got;
    find.OnFileMatch = [&](TFindFile&, const TFileDetails& d) { got.push_back(d); };
    find.Execute();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Folder, dir.path() + "/");
    EXPECT_EQ(got[0].Name, "one.txt");
    EXPECT_EQ(got[0].Size, 5);
    // Of the bits 0x10 and 0x20, a plain file has 0x20 and lacks the folder bit 0x10.
    EXPECT_EQ(got[0].Attributes & 0x30, 0x20u);
    const double now = daycount::fromUtc(time(nullptr));
    // Times are day counts, so 1.0 / 24 allows one hour of difference from now.
    EXPECT_NEAR(got[0].ModifiedTime, now, 1.0 / 24);
    EXPECT_NEAR(got[0].AccessedTime, now, 1.0 / 24);
}

// A tree big enough that a search is still running when the test acts.
class BigTree : public ::testing::Test {
protected:
    void SetUp() override {
        // 20 folders of 10 files give 200 files in all.
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) dir.write("d" + std::to_string(i) + "/f" + std::to_string(j) + ".txt", "x");
    }
    testsupport::TempDir dir;
};

TEST_F(BigTree, AbortStopsMatchesAndFinishesOnce) {
    base::QueuedPoster poster;
    TFindFile find(&poster);
    find.Criteria().Files().setLocation(dir.path());
    find.setThreaded(true);
    std::atomic<int> matches{0};
    std::atomic<int> matchesAfterAbort{0};
    std::promise<void> firstMatch, aborted;
    std::shared_future<void> abortedF = aborted.get_future().share();
    // The first match holds the worker until the test has called Abort, so no later match can slip
    // in before the flag is set.
    find.OnFileMatch = [&](TFindFile& f, const TFileDetails&) {
        if (f.Aborted()) ++matchesAfterAbort;
        if (++matches == 1) {
            firstMatch.set_value();
            abortedF.wait();
        }
    };
    int finished = 0;
    find.OnSearchFinish = [&](TFindFile&) { ++finished; };
    find.Execute();
    firstMatch.get_future().wait();
    find.Abort();
    find.Execute();  // ignored while busy
    aborted.set_value();
    ASSERT_TRUE(poster.runUntil([&] { return !find.Busy(); }, std::chrono::seconds(20)));
    EXPECT_EQ(matches.load(), 1);
    EXPECT_EQ(matchesAfterAbort.load(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(find.Aborted()) << "stays set until the next start";
    // Processing whatever is still queued must not raise finish a second time.
    poster.runPending();
    EXPECT_EQ(finished, 1);

    find.setThreaded(false);
    find.OnFileMatch = nullptr;
    // A new unthreaded start clears the abort flag and finishes once more.
    find.Execute();
    EXPECT_FALSE(find.Aborted());
    EXPECT_EQ(finished, 2);
}

TEST_F(BigTree, SecondExecuteWhileBusyDoesNothing) {
    base::QueuedPoster poster;
    TFindFile find(&poster);
    find.Criteria().Files().setLocation(dir.path());
    find.setThreaded(true);
    std::promise<void> started, release;
    std::shared_future<void> releaseF = release.get_future().share();
    std::atomic<bool> first{true};
    // The first folder event holds the worker while the second Execute is made, so that call meets
    // a busy search.
    find.OnFolderChange = [&](TFindFile&, const std::string&, TFolderIgnore&) {
        if (first.exchange(false)) {
            started.set_value();
            releaseF.wait();
        }
    };
    int begins = 0, finishes = 0;
    std::atomic<int> matches{0};
    find.OnSearchBegin = [&](TFindFile&) { ++begins; };
    find.OnSearchFinish = [&](TFindFile&) { ++finishes; };
    find.OnFileMatch = [&](TFindFile&, const TFileDetails&) { ++matches; };
    find.Execute();
    started.get_future().wait();
    find.Execute();
    release.set_value();
    ASSERT_TRUE(poster.runUntil([&] { return !find.Busy(); }, std::chrono::seconds(20)));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(finishes, 1);
    // The ignored call neither restarted nor doubled the run: all 200 files are reported once.
    EXPECT_EQ(matches.load(), 200);
}

TEST_F(BigTree, DestroyingWhileSearchingStopsAndJoins) {
    base::QueuedPoster poster;
    std::atomic<int> matches{0};
    int finished = 0;
    {
        // Leaving this scope destroys the component mid-search; the count is read right after, so
        // it stays frozen only if the destructor has stopped the worker and waited for it.
        TFindFile find(&poster);
        find.Criteria().Files().setLocation(dir.path());
        find.setThreaded(true);
        std::promise<void> firstMatch;
        find.OnFileMatch = [&](TFindFile&, const TFileDetails&) {
            if (++matches == 1) firstMatch.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        find.OnSearchFinish = [&](TFindFile&) { ++finished; };
        find.Execute();
        firstMatch.get_future().wait();
    }
    const int atDestruction = matches.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(matches.load(), atDestruction) << "the worker has stopped";
    // Each match sleeps 2 ms, so stopping early leaves the count below 200.
    EXPECT_LT(atDestruction, 200);
    poster.runPending();  // the end posted by the worker finds the component gone
    EXPECT_EQ(finished, 0);
}

TEST_F(BigTree, ErrorsEndTheSearchNormally) {
    // Threaded: the message reaches the owner, then the search finishes.
    base::QueuedPoster poster;
    TFindFile find(&poster);
    find.Criteria().Files().setLocation(dir.path());
    find.setThreaded(true);
    // Every match throws, so the first file ends the search with this message.
    find.OnFileMatch = [](TFindFile&, const TFileDetails&) { throw std::runtime_error("disk on fire"); };
    std::vector<std::string> events;
    find.OnSearchError = [&](TFindFile&, const std::string& message) { events.push_back("error " + message); };
    find.OnSearchFinish = [&](TFindFile&) { events.push_back("finish"); };
    find.Execute();
    ASSERT_TRUE(poster.runUntil([&] { return !find.Busy(); }, std::chrono::seconds(20)));
    EXPECT_EQ(events, (std::vector<std::string>{"error disk on fire", "finish"}));

    // Not threaded: End runs, then the error reaches the caller.
    events.clear();
    find.setThreaded(false);
    EXPECT_THROW(find.Execute(), std::runtime_error);
    EXPECT_FALSE(find.Busy());
    EXPECT_EQ(events, (std::vector<std::string>{"finish"}));

    // A threaded search that cannot start its worker ends at once.
    events.clear();
    TFindFile noPoster;
    noPoster.setThreaded(true);
    noPoster.OnSearchFinish = [&](TFindFile&) { events.push_back("finish"); };
    // Threading needs a poster to carry calls back; without one Execute throws std::logic_error,
    // after raising finish and leaving the search idle.
    EXPECT_THROW(noPoster.Execute(), std::logic_error);
    EXPECT_FALSE(noPoster.Busy());
    EXPECT_EQ(events, (std::vector<std::string>{"finish"}));
}

TEST(EngineParallelContent, SameMatchesInTheSameOrderAsOneFileAtATime) {
    // Enough files in enough folders that the walk runs ahead of the tests,
    // with a phrase in some of them, and details read for every match.
    testsupport::TempDir dir;
    // 1000 files of 3000 to 5328 bytes; the phrase goes into the middle of each file whose index f
    // * 25 + i is a multiple of 3, 334 of them, and negation selects the other 666.
    for (int f = 0; f < 40; ++f)
        for (int i = 0; i < 25; ++i) {
            std::string text(3000 + 97 * i, 'x');
            if ((f * 25 + i) % 3 == 0) text.insert(text.size() / 2, "the Needle here");
            dir.write("d" + std::to_string(f) + "/s" + std::to_string(f % 4) + "/n" + std::to_string(i) + ".txt", text);
        }
    auto search = [&](bool parallel, TContentSearchOptions options) {
        TFindFile find;
        find.setParallelContent(parallel);
        find.Criteria().Files().setLocation(dir.path());
        find.Criteria().Content().setPhrase("needle");
        find.Criteria().Content().setOptions(options);
        std::vector<std::string> found;
        find.OnFileMatch = [&](TFindFile&, const TFileDetails& d) {
            // Size and time are part of each line, so the parallel run must report the same
            // details, not only the same names.
            found.push_back(d.Folder + d.Name + " " + std::to_string(d.Size) + " " + std::to_string(d.ModifiedTime));
        };
        find.Execute();
        return found;
    };
    for (TContentSearchOptions options : {TContentSearchOptions(0), csoNegate}) {
        const auto one = search(false, options);
        EXPECT_EQ(one.size(), options ? 666u : 334u);
        // Comparing the whole vectors checks the order of the reports as well as their content.
        EXPECT_EQ(search(true, options), one);
    }
}

TEST(EngineParallelContent, AbortStopsTheReports) {
    testsupport::TempDir dir;
    for (int i = 0; i < 400; ++i) dir.write("f" + std::to_string(i) + ".txt", "needle");
    TFindFile find;
    find.setParallelContent(true);
    find.Criteria().Files().setLocation(dir.path());
    find.Criteria().Content().setPhrase("needle");
    int reported = 0;
    find.OnFileMatch = [&](TFindFile& f, const TFileDetails&) {
        // Aborting inside the fifth report must stop every later report, including scans already
        // under way, and Execute still returns idle.
        if (++reported == 5) f.Abort();
    };
    find.Execute();
    EXPECT_EQ(reported, 5);
    EXPECT_FALSE(find.Busy());
}
