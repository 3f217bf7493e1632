#pragma once
// When the store last changed, as far as this process can tell: the answers
// cached in the process are good while the watch shows the same version.
//
// A write of this process counts at once: the api notes it once the store
// has committed it, before its answer goes out, so that whoever heard of the
// write never reads an answer from before it. Writes of other processes
// sharing the database (and the operator's subcommands) move the store's
// change counter, which is read again at most every kRecheckEvery: that is
// how long another process's write may take to show here. 100 ms is less than
// a child takes to tap from one screen to the next, and costs one small read
// ten times a second; when others write all the time, it also bounds how
// often each cached answer is rebuilt.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include "server/store/store.h"

namespace ranking {

class ChangeWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kRecheckEvery{100};

    struct Version {
        uint64_t ownWrites = 0;
        int64_t storeCount = 0;
        bool operator==(const Version&) const = default;
    };

    // `now` is the clock's, unless a test steps time itself.
    explicit ChangeWatch(Store& store, std::function<Clock::time_point()> now = Clock::now);

    // The version now; it reads the store's counter when it is due. Throws
    // StoreError when that read fails.
    Version current();
    // A write of this process has committed.
    void noteWrite() { ownWrites_.fetch_add(1, std::memory_order_acq_rel); }

private:
    Store& store_;
    const std::function<Clock::time_point()> now_;
    std::atomic<uint64_t> ownWrites_{0};
    // Guards the reading of the counter, one thread at a time: the others go
    // on with the count read last.
    std::mutex recheck_;
    std::atomic<int64_t> storeCount_{0};
    std::atomic<Clock::rep> nextCheck_;  // ticks of the clock; the first call reads
};

}  // namespace ranking
