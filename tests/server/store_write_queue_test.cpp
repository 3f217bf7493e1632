// Group commit: which writes share a batch, and who hears of a failure.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/store/write_queue.h"

namespace ranking {
namespace {

using ::testing::ElementsAre;

// A write is a number; the batch answers each with its double, and refuses
// the writes named in `refused` one by one, or the whole batch when it holds
// `batchBreaker`. The batches are written down as they come; the first one
// says when it started and then holds the writer until told to end.
struct Recorder {
    std::vector<std::vector<int>> batches;
    std::vector<int> refused;
    int batchBreaker = -1;
    std::promise<void> firstBatchStarted;
    std::promise<void> firstBatchMayEnd;

    // The first write, alone in its batch, and the writer held there.
    std::future<int> holdTheWriter(WriteQueue<int, int>& queue) {
        std::future<int> done = queue.submit(1);
        firstBatchStarted.get_future().wait();
        return done;
    }

    WriteQueue<int, int>::RunBatch runner() {
        return [this](std::vector<WriteQueue<int, int>::Entry>& batch) {
            std::vector<int> writes;
            for (auto& entry : batch) writes.push_back(entry.write);
            batches.push_back(writes);
            if (batches.size() == 1) {
                firstBatchStarted.set_value();
                firstBatchMayEnd.get_future().wait();
            }
            for (auto& entry : batch) {
                if (entry.write == batchBreaker) throw std::runtime_error("disk full");
                if (std::find(refused.begin(), refused.end(), entry.write) != refused.end()) {
                    entry.error = std::make_exception_ptr(std::runtime_error("refused " + std::to_string(entry.write)));
                } else {
                    entry.result = 2 * entry.write;
                }
            }
        };
    }
};

std::string failureOf(std::future<int>& done) {
    try {
        done.get();
        return "";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(WriteQueue, WritesQueuedWhileABatchRunsGoTogetherIntoTheNextAndAFailureStaysWithItsWrite) {
    Recorder recorder;
    recorder.refused = {12};
    WriteQueue<int, int> queue(recorder.runner());
    std::future<int> first = recorder.holdTheWriter(queue);
    std::vector<std::future<int>> later;
    for (int write : {11, 12, 13}) later.push_back(queue.submit(write));
    recorder.firstBatchMayEnd.set_value();

    EXPECT_EQ(first.get(), 2);
    EXPECT_EQ(later[0].get(), 22);
    EXPECT_EQ(failureOf(later[1]), "refused 12");
    EXPECT_EQ(later[2].get(), 26);
    EXPECT_THAT(recorder.batches, ElementsAre(ElementsAre(1), ElementsAre(11, 12, 13)));
}

TEST(WriteQueue, AFailedBatchFailsEveryWriteInItAndTheNextBatchStartsAfresh) {
    Recorder recorder;
    recorder.batchBreaker = 22;
    WriteQueue<int, int> queue(recorder.runner());
    std::future<int> first = recorder.holdTheWriter(queue);
    std::vector<std::future<int>> broken;
    for (int write : {21, 22, 23}) broken.push_back(queue.submit(write));
    recorder.firstBatchMayEnd.set_value();
    EXPECT_EQ(first.get(), 2);
    for (auto& done : broken) EXPECT_EQ(failureOf(done), "disk full");
    EXPECT_EQ(queue.run(31), 62);
}

TEST(WriteQueue, ABatchHoldsAtMostItsLimitAndWhatIsQueuedIsWrittenBeforeTheQueueGoes) {
    Recorder recorder;
    std::vector<std::future<int>> done;
    {
        WriteQueue<int, int> queue(recorder.runner(), 2);
        done.push_back(recorder.holdTheWriter(queue));
        for (int write : {2, 3, 4, 5, 6}) done.push_back(queue.submit(write));
        recorder.firstBatchMayEnd.set_value();
    }
    for (std::size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i].get(), 2 * static_cast<int>(i + 1));
    EXPECT_THAT(recorder.batches, ElementsAre(ElementsAre(1), ElementsAre(2, 3), ElementsAre(4, 5), ElementsAre(6)));
}

}  // namespace
}  // namespace ranking
