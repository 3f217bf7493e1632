#pragma once
// The engine's 0..1 colour channels as SDL's bytes.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/common/color.h"

namespace engine::sdl {

inline Uint8 channel(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
}

inline SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace engine::sdl
