// Answers kept in a process: good until this process writes or the store's
// change counter moves, and one build for all who ask at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/api/answer_cache.h"
#include "server/api/change_watch.h"
#include "store_fixture.h"

namespace ranking::testing {
namespace {

using namespace std::chrono_literals;

// Time that moves only when the test says.
struct SteppedClock {
    ChangeWatch::Clock::time_point now = ChangeWatch::Clock::time_point{} + 1h;
    std::function<ChangeWatch::Clock::time_point()> reader() {
        return [this] { return now; };
    }
};

TEST_P(StoreTest, KeptAnswersLastUntilThisProcessWritesOrAnotherProcessesWriteIsSeenAtTheRecheck) {
    SteppedClock clock;
    ChangeWatch watch(store(), clock.reader());
    AnswerCache<int, int> answers(watch, 10);
    int builds = 0;
    const auto build = [&] { return ++builds; };

    EXPECT_EQ(answers.get(1, build), 1);
    EXPECT_EQ(answers.get(1, build), 1);
    watch.noteWrite();  // this process wrote: stale at once
    EXPECT_EQ(answers.get(1, build), 2);

    std::unique_ptr<Store> other = reopen();  // another process on the same database
    ASSERT_TRUE(other);
    PlayerId id = other->addPlayer({"Ann", "US", 5, "F"}, "IOS", "h");
    clock.now += ChangeWatch::kRecheckEvery / 2;
    EXPECT_EQ(answers.get(1, build), 2) << "rechecked before its time";
    clock.now += ChangeWatch::kRecheckEvery / 2;
    EXPECT_EQ(answers.get(1, build), 3) << "the other process's write was not seen";

    // Reads change nothing, wherever they come from.
    other->list({});
    other->position(id, AgeGroup::Under7);
    store().player(id);
    clock.now += 2 * ChangeWatch::kRecheckEvery;
    EXPECT_EQ(answers.get(1, build), 3);
}

TEST_P(StoreTest, AStaleAnswerIsBuiltOnceForAllWhoAskAtOnceAndKeysBeyondTheCapacityForgetTheRest) {
    SteppedClock clock;
    ChangeWatch watch(store(), clock.reader());
    AnswerCache<int, int> answers(watch, 2);
    std::atomic<int> builds{0};
    constexpr int kAskers = 8;
    std::atomic<int> asking{0};
    // The first build waits until every asker is on its way, and a moment
    // more: the others then ask while it builds.
    const auto slowBuild = [&] {
        while (asking < kAskers) std::this_thread::yield();
        std::this_thread::sleep_for(20ms);
        return ++builds;
    };
    std::vector<int> got(kAskers);
    std::vector<std::thread> askers;
    for (int i = 0; i < kAskers; ++i) {
        askers.emplace_back([&, i] {
            ++asking;
            got[i] = answers.get(1, slowBuild);
        });
    }
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(builds, 1);
    for (int answer : got) EXPECT_EQ(answer, 1);

    int more = 0;
    const auto build = [&] { return 100 + ++more; };
    EXPECT_EQ(answers.get(2, build), 101);
    EXPECT_EQ(answers.get(1, build), 1);    // two keys fit
    EXPECT_EQ(answers.get(3, build), 102);  // a third forgets both
    EXPECT_EQ(answers.get(1, build), 103);
}

}  // namespace
}  // namespace ranking::testing
