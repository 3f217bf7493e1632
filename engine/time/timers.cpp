#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

Handle Timers::after(double nowMs, double delayMs, std::function<void(int)> fn, int iterations) {
    Handle h{nextId_++};
    timers_.push_back({h, nowMs + std::max(0.0, delayMs), std::max(0.0, delayMs), iterations, 0, std::move(fn)});
    return h;
}

Timers::Timer* Timers::find(Handle h) {
    for (auto& t : timers_)
        if (t.handle == h && !t.cancelled) return &t;
    return nullptr;
}

void Timers::cancel(Handle h) {
    if (auto* t = find(h)) t->cancelled = true;
}

bool Timers::pending(Handle h) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.handle == h && !t.cancelled; });
}

void Timers::cancelAll() {
    for (auto& t : timers_) t.cancelled = true;
}

void Timers::fire(double nowMs) {
    // Each timer fires at most once a frame (one that fell behind catches up a
    // call per frame). Callbacks may add, cancel or reallocate timers, so each
    // is looked up again by handle.
    std::vector<std::pair<double, Handle>> due;
    for (const auto& t : timers_)
        if (!t.cancelled && t.dueMs <= nowMs) due.emplace_back(t.dueMs, t.handle);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [_, handle] : due) {
        Timer* t = find(handle);
        if (!t) continue;
        const int count = ++t->fired;
        const bool last = t->iterations != kForever && count >= t->iterations;
        t->dueMs += t->delayMs;
        if (last) t->cancelled = true;
        auto fn = last ? std::move(t->fn) : t->fn;  // t may move when fn adds timers
        fn(count);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
