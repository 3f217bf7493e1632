/*
 * Builds a renderer on a window or on a memory surface, and owns everything beneath it. Both
 * factories fill a RenderTarget step by step and throw when a step fails; the destructor then
 * undoes just the steps that were done. Later calls rely on renderer_ being set, which a factory
 * ensures before it returns.
 */
#include "engine/sdl/render_target.h"

#include <stdexcept>

namespace engine::sdl {

namespace {

std::runtime_error sdlError(const std::string& what) {
    // SDL's error text is copied here, before unwinding makes further SDL calls that could replace
    // it.
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::window(const std::string& title, Size pixels) {
    // Held by the pointer from the start, so a throw below still runs the destructor.
    std::shared_ptr<RenderTarget> t(new RenderTarget);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw sdlError("cannot start the video system");
    t->videoInitialised_ = true;
    t->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixels.width,
                                  pixels.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!t->window_) throw sdlError("cannot open a window");
    t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!t->renderer_) t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!t->renderer_) throw sdlError("cannot draw in the window");
    // Shapes drawn without a texture take their blending from the renderer, so translucent fills
    // need this.
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    return t;
}

std::shared_ptr<RenderTarget> RenderTarget::offscreen(Size pixels) {
    std::shared_ptr<RenderTarget> t(new RenderTarget);
    t->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!t->surface_) throw sdlError("cannot make an offscreen surface");
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_.get());
    if (!t->renderer_) throw sdlError("cannot draw offscreen");
    SDL_SetRenderDrawBlendMode(t->renderer_, SDL_BLENDMODE_BLEND);
    return t;
}

// Takes things down in reverse: the renderer draws on the window or surface, so it goes first, and
// the video system goes last, only if this object started it.
RenderTarget::~RenderTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    surface_.reset();
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size RenderTarget::outputSize() const {
    Size pixels;
    SDL_GetRendererOutputSize(renderer_, &pixels.width, &pixels.height);
    return pixels;
}

void RenderTarget::present() const {
    SDL_RenderPresent(renderer_);
}

SurfacePtr RenderTarget::readPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return nullptr;
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        return nullptr;
    return shot;
}

}  // namespace engine::sdl
