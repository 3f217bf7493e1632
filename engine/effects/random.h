#pragma once
// The random part of effects: particles' start alpha, scale and rotation.
// One generator serves a whole effects system; tests put their own in its
// place so every run is the same.

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

// A number from 0 to 1 at each call.
using Random = std::function<float()>;

// A generator with a fixed seed, so headless runs and their screenshots repeat too.
inline Random seededRandom(uint32_t seed = 1) {
    return [engine = std::mt19937(seed), spread = std::uniform_real_distribution<float>(0, 1)]() mutable {
        return spread(engine);
    };
}

}  // namespace engine
