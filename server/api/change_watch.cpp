#include "server/api/change_watch.h"

#include <limits>

namespace ranking {

ChangeWatch::ChangeWatch(Store& store, std::function<Clock::time_point()> now)
    : store_(store), now_(std::move(now)), nextCheck_(std::numeric_limits<Clock::rep>::min()) {}

ChangeWatch::Version ChangeWatch::current() {
    // The own writes first: one noted from here on is newer than this
    // version, whatever the answer built on it holds.
    const uint64_t own = ownWrites_.load(std::memory_order_acquire);
    const auto due = [this](Clock::time_point at) {
        return at.time_since_epoch().count() >= nextCheck_.load(std::memory_order_acquire);
    };
    if (due(now_())) {
        std::unique_lock lock(recheck_, std::try_to_lock);
        const Clock::time_point checkedAt = now_();
        if (lock.owns_lock() && due(checkedAt)) {
            storeCount_.store(store_.changeCount(), std::memory_order_release);
            nextCheck_.store((checkedAt + kRecheckEvery).time_since_epoch().count(), std::memory_order_release);
        }
    }
    return {own, storeCount_.load(std::memory_order_acquire)};
}

}  // namespace ranking
