#pragma once
// Where a benchmark's frames go: SDL's software renderer on a surface, or a
// window on the machine's accelerated renderer (without a display, SDL's
// offscreen video driver gives one that draws with OpenGL ES into memory).
// Every benchmark takes it as its first argument.

#include <benchmark/benchmark.h>

#include "engine/platform/content_area.h"

enum Target { kSoftware = 0, kAccelerated = 1 };

inline Target targetOf(const benchmark::State& state) {
    return state.range(0) == kAccelerated ? kAccelerated : kSoftware;
}

// A phone's content area on a screen of two pixels a unit, as every benchmark draws it.
constexpr engine::Size kContent{320, 480}, kScreen{640, 960};
