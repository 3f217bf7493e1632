#pragma once
// Transitions move an object's properties to target values over time. They
// are dropped, without their completion, when cancelled or when their object
// leaves the stage.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/common/handle.h"
#include "engine/display/display_object.h"
#include "engine/time/easing.h"

namespace engine {

struct Tween {
    std::vector<std::pair<Property, float>> to;
    double time = 500;  // ms
    double delay = 0;   // ms before it starts; start values are read then
    easing::Curve easing = easing::linear;
    std::function<void()> onComplete;
};

class Transitions {
public:
    // A transition started from another's completion starts when that one
    // ended, not at the frame that noticed it: chains keep their schedule.
    Handle start(const std::shared_ptr<DisplayObject>& target, double nowMs, Tween tween);
    void cancel(Handle h);
    bool running(Handle h) const;
    // Cancels every transition of this object.
    void cancelFor(const DisplayObject* target);
    void cancelAll();

    // Advances every transition to nowMs and calls the completions of those that ended.
    void step(double nowMs);

private:
    // One sweep; true when completions ran (and may have chained more).
    bool stepOnce(double nowMs);

    struct Running {
        Handle handle;
        std::weak_ptr<DisplayObject> target;
        double startMs;
        Tween tween;
        std::vector<float> from;
        bool started = false;
        bool cancelled = false;
    };

    std::vector<Running> running_;
    uint64_t nextId_ = 1;
    // While a completion runs: the time its transition ended.
    std::optional<double> completedAtMs_;
};

}  // namespace engine
