#pragma once
// Where a renderer draws: a window, or a surface in memory for the headless
// driver and the benchmark. Textures share ownership of it, because SDL frees
// a renderer's textures with it and a texture freed afterwards would be freed twice.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/content_area.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class RenderTarget {
public:
    // Accelerated with vsync where the system has it, software otherwise.
    // Throws std::runtime_error when no window can be opened.
    static std::shared_ptr<RenderTarget> window(const std::string& title, Size pixels);
    // A software renderer on a surface of the given pixel size.
    static std::shared_ptr<RenderTarget> offscreen(Size pixels);

    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void present() const;
    // The pixels the renderer draws on now (a window may have been resized).
    Size outputSize() const;
    // What the renderer shows now, in 32-bit ARGB; null (with SDL's error set) on failure.
    SurfacePtr readPixels() const;

private:
    RenderTarget() = default;

    bool videoInitialised_ = false;
    SDL_Window* window_ = nullptr;
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
