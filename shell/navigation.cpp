/*
 * Moves between scenes in a fixed order, with the target checked before anything changes.
 */
#include "shell/navigation.h"

#include "engine/runtime/runtime.h"

namespace pebbleward {

void leaveFor(engine::Runtime& rt, const std::string& from, const std::string& to, double slideMs,
              const std::function<void()>& beforeLeaving) {
    if (!rt.scenes().registered(to)) {
        rt.trace().log("no screen \"" + to + "\" to open yet");
        return;
    }
    // Runs only after the check, so a refused move never triggers the caller's hook.
    if (beforeLeaving) beforeLeaving();
    rt.scenes().gotoScene(to, engine::Effect::SlideLeft, slideMs);
    rt.scenes().removeScene(from);
}

}  // namespace pebbleward
