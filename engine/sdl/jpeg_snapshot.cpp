/*
 * Draws a group into a temporary target texture, reads the pixels back into a surface and hands
 * that to encodeJpeg. The renderer is borrowed for this: its target is switched to the texture and
 * put back to the default before returning.
 */
#include "engine/sdl/jpeg_snapshot.h"

#include <cmath>
#include <memory>

#include "engine/display/group.h"
#include "engine/sdl/jpeg_encoder.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

}  // namespace

std::optional<std::string> jpegSnapshot(SDL_Renderer* renderer, const Group& group, float scale, std::string& error) {
    const Group::Bounds b = group.bounds();
    const int w = static_cast<int>(std::lround((b.maxX - b.minX) * scale));
    const int h = static_cast<int>(std::lround((b.maxY - b.minY) * scale));
    if (b.empty || w <= 0 || h <= 0) {
        error = "the group shows nothing";
        return std::nullopt;
    }
    // Passed to draw as the parent transform, the inverse cancels the group's own. A transform
    // without an inverse ends here.
    Affine ownInverse;
    if (!group.localTransform().invert(ownInverse)) {
        error = "the group is scaled to nothing";
        return std::nullopt;
    }

    std::unique_ptr<SDL_Texture, TextureDeleter> texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!texture || !pixels || SDL_SetRenderTarget(renderer, texture.get()) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    // Moves the top left of the bounds to pixel 0,0: with minX 10 and scale 2, x = 10 lands on 10
    // * 2 - 20 = 0.
    SdlCanvas canvas(renderer, Affine{scale, 0, 0, scale, -b.minX * scale, -b.minY * scale});
    group.draw(canvas, ownInverse, 1);
    const bool read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    // Only after the read, which takes its pixels from the current target.
    SDL_SetRenderTarget(renderer, nullptr);

    std::string jpeg;
    if (!read || !encodeJpeg(pixels.get(), jpeg)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    return jpeg;
}

}  // namespace engine::sdl
