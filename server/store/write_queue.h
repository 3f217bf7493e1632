#pragma once
// Group commit: writes that arrive while a transaction commits wait in a
// queue, and one writer thread takes all of them into the next transaction,
// so that the cost of a commit, and of the rows every write touches (the
// counts behind positions, the change counter), is paid once a batch
// instead of once a write.
//
// The backend runs a batch: it writes each entry and sets its `result`, or
// its `error` when that write failed alone (its own changes undone, the rest
// of the batch unharmed). An exception out of the batch fails every entry of
// it. Each caller hears of its write only once the batch's transaction has
// committed, so an answer sent after run() returns is never ahead of what is
// durable.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ranking {

template <typename Write, typename Result = void>
class WriteQueue {
public:
    struct Entry {
        Write write;
        std::conditional_t<std::is_void_v<Result>, std::monostate, Result> result{};
        std::exception_ptr error;
    };
    using RunBatch = std::function<void(std::vector<Entry>& batch)>;

    // A batch holds at most `maxBatch` writes, so that one transaction stays short.
    explicit WriteQueue(RunBatch runBatch, std::size_t maxBatch = 256)
        : runBatch_(std::move(runBatch)), maxBatch_(maxBatch), thread_([this] { loop(); }) {}
    // Writes what is queued, then ends the thread.
    ~WriteQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Queues `write` for the next batch; the future is ready once that
    // batch committed (or failed).
    std::future<Result> submit(Write write) {
        std::future<Result> done;
        {
            std::lock_guard lock(mutex_);
            queued_.push_back({Entry{std::move(write)}, {}});
            done = queued_.back().promise.get_future();
        }
        wake_.notify_one();
        return done;
    }

    // The write's result once committed; its error, or the batch's, thrown.
    Result run(Write write) { return submit(std::move(write)).get(); }

private:
    struct Queued {
        Entry entry;
        std::promise<Result> promise;
    };

    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queued_.empty() || stopping_; });
            if (queued_.empty()) return;
            std::vector<Queued> taken;
            while (!queued_.empty() && taken.size() < maxBatch_) {
                taken.push_back(std::move(queued_.front()));
                queued_.pop_front();
            }
            lock.unlock();
            runAndAnswer(taken);
            lock.lock();
        }
    }

    void runAndAnswer(std::vector<Queued>& taken) {
        std::vector<Entry> batch;
        batch.reserve(taken.size());
        for (Queued& q : taken) batch.push_back(std::move(q.entry));
        std::exception_ptr failed;
        try {
            runBatch_(batch);
        } catch (...) {
            failed = std::current_exception();
        }
        for (std::size_t i = 0; i < taken.size(); ++i) {
            std::promise<Result>& promise = taken[i].promise;
            if (std::exception_ptr error = failed ? failed : batch[i].error) {
                promise.set_exception(error);
            } else if constexpr (std::is_void_v<Result>) {
                promise.set_value();
            } else {
                promise.set_value(std::move(batch[i].result));
            }
        }
    }

    const RunBatch runBatch_;
    const std::size_t maxBatch_;
    // Guards queued_ and stopping_; a batch, once taken, is the writer thread's alone.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queued_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};

}  // namespace ranking
