#pragma once
// How a screen leaves for the next one.

#include <functional>
#include <string>

namespace engine {
class Runtime;
}

namespace pebbleward {

// Runs beforeLeaving, asks for scene `to` with a slide to the left of
// slideMs and discards `from`, so that every visit builds its screen afresh.
// Does nothing while no scene `to` is registered: leaving for a screen that
// doesn't exist would leave the child on an empty one.
void leaveFor(engine::Runtime& rt, const std::string& from, const std::string& to, double slideMs,
              const std::function<void()>& beforeLeaving = {});

}  // namespace pebbleward
