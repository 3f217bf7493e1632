/*
 * Converts the performance counter's ticks since construction to milliseconds, in doubles so that
 * fractions survive.
 */
#include "engine/time/real_clock.h"

#include <SDL.h>

namespace engine {

RealClock::RealClock() : startCounter_(SDL_GetPerformanceCounter()) {}

double RealClock::nowMs() const {
    const auto elapsed = SDL_GetPerformanceCounter() - startCounter_;
    return static_cast<double>(elapsed) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
