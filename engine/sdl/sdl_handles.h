#pragma once
// Owning pointers for SDL objects, so every early return frees what it made.

#include <SDL.h>

#include <memory>

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine::sdl
