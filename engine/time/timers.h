#pragma once
// One-shot and repeating timers on the engine's clock, fired on the event
// thread during the frame in which they come due.

#include <functional>
#include <vector>

#include "engine/common/handle.h"

namespace engine {

class Timers {
public:
    static constexpr int kForever = 0;

    // Calls fn after delayMs, `iterations` times in all (kForever: until
    // cancelled), each delayMs after the one before. fn gets the iteration
    // count so far (1 on the first call).
    Handle after(double nowMs, double delayMs, std::function<void(int)> fn, int iterations = 1);
    void cancel(Handle h);
    bool pending(Handle h) const;

    // Fires everything due by nowMs, in order of due time, each at most once;
    // timers added while firing wait for the next frame.
    void fire(double nowMs);

    void cancelAll();

private:
    struct Timer {
        Handle handle;
        double dueMs;
        double delayMs;
        int iterations;
        int fired = 0;
        std::function<void(int)> fn;
        bool cancelled = false;
    };
    Timer* find(Handle h);

    std::vector<Timer> timers_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
