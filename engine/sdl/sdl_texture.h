#pragma once
// A texture on one renderer, with its size in content units.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/canvas.h"
#include "engine/render/graphics.h"

namespace engine::sdl {

class RenderTarget;

class SdlTexture final : public Texture {
public:
    // Uploads the surface; `pixelsPerUnit` is the scale it was made for (the
    // image variant, or the viewport's scale for texts). Null on failure.
    static std::shared_ptr<SdlTexture> fromSurface(std::shared_ptr<RenderTarget> target, SDL_Surface* surface,
                                                   float pixelsPerUnit);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    float width() const override { return width_; }
    float height() const override { return height_; }

    SDL_Texture* handle() const { return texture_; }
    // Texture pixels per content unit: the image variant's scale.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Set the alpha modulation and the blending, skipping the call when it is
    // already set: most sprites draw the same way frame after frame.
    void useAlpha(uint8_t alpha) const;
    void useBlend(Blend blend) const;

private:
    SdlTexture(std::shared_ptr<RenderTarget> target, SDL_Texture* texture, float pixelsPerUnit, float width,
               float height)
        : target_(std::move(target)),
          texture_(texture),
          pixelsPerUnit_(pixelsPerUnit),
          width_(width),
          height_(height) {}

    std::shared_ptr<RenderTarget> target_;
    SDL_Texture* texture_;
    float pixelsPerUnit_, width_, height_;
    mutable uint8_t alpha_ = 255;
    mutable Blend blend_ = Blend::Normal;
};

}  // namespace engine::sdl
