/*
 * Each step sweeps the running transitions, sets the interpolated properties, removes the finished
 * ones and then runs their completions. A completion may start another transition, so the sweep
 * repeats until a pass runs no completion or the bound is reached. Targets are held weakly, so a
 * transition doesn't keep its object alive.
 */
#include "engine/time/transitions.h"

#include <algorithm>

namespace engine {

Handle Transitions::start(const std::shared_ptr<DisplayObject>& target, double nowMs, Tween tween) {
    Handle h{nextId_++};
    // The handle is still fresh but nothing runs under it: running() is false and onComplete is
    // never called.
    if (!target || target->removed()) return h;
    // If a transition due to end at 100 is noticed at 116, one chained from its completion starts
    // at 100 and is 16 ms in on the next pass.
    const double from = completedAtMs_.value_or(nowMs);
    running_.push_back({h, target, from + tween.delay, std::move(tween), {}});
    return h;
}

void Transitions::cancel(Handle h) {
    for (auto& r : running_)
        if (r.handle == h) r.cancelled = true;
}

bool Transitions::running(Handle h) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.handle == h && !r.cancelled; });
}

void Transitions::cancelFor(const DisplayObject* target) {
    for (auto& r : running_)
        if (r.target.lock().get() == target) r.cancelled = true;
}

void Transitions::cancelAll() {
    for (auto& r : running_) r.cancelled = true;
}

void Transitions::step(double nowMs) {
    // A chained transition already under way catches up in the same frame;
    // the bound stops chains of zero-length transitions from spinning.
    constexpr int kMaxChainPasses = 64;
    for (int pass = 0; pass < kMaxChainPasses && stepOnce(nowMs); ++pass) {
    }
}

bool Transitions::stepOnce(double nowMs) {
    std::vector<std::pair<double, std::function<void()>>> completions;
    for (auto& r : running_) {
        if (r.cancelled) continue;
        auto target = alive(r.target);
        if (!target) {
            r.cancelled = true;
            continue;
        }
        if (nowMs < r.startMs) continue;
        if (!r.started) {
            r.started = true;
            for (const auto& [prop, _] : r.tween.to) r.from.push_back(target->get(prop));
        }
        // A time of zero or less counts as finished, which also avoids dividing by zero.
        const double t = r.tween.time <= 0 ? 1.0 : std::min(1.0, (nowMs - r.startMs) / r.tween.time);
        // At the end the factor is exactly 1, whatever the curve would return.
        const float eased = t >= 1.0 ? 1.0f : r.tween.easing(static_cast<float>(t));
        for (size_t i = 0; i < r.tween.to.size(); ++i) {
            const auto [prop, end] = r.tween.to[i];
            target->set(prop, r.from[i] + (end - r.from[i]) * eased);
        }
        if (t >= 1.0) {
            // Finished transitions share the cancelled flag, so the same sweep removes them.
            r.cancelled = true;
            if (r.tween.onComplete) completions.emplace_back(r.startMs + r.tween.time, std::move(r.tween.onComplete));
        }
    }
    std::erase_if(running_, [](const Running& r) { return r.cancelled; });
    // Completions run after the sweep: they often start the next transition.
    for (auto& [endedAt, done] : completions) {
        completedAtMs_ = endedAt;
        done();
        completedAtMs_.reset();
    }
    return !completions.empty();
}

}  // namespace engine
