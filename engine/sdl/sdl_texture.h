#pragma once
// A texture on one renderer, with its size in content units.

#include <SDL.h>

#include <cstdint>
#include <memory>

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
    // Sets the alpha modulation, skipping the call when it is already set:
    // most sprites draw at full alpha frame after frame.
    void useAlpha(uint8_t alpha) const;

private:
    SdlTexture(std::shared_ptr<RenderTarget> target, SDL_Texture* texture, float width, float height)
        : target_(std::move(target)), texture_(texture), width_(width), height_(height) {}

    std::shared_ptr<RenderTarget> target_;
    SDL_Texture* texture_;
    float width_, height_;
    mutable uint8_t alpha_ = 255;
};

}  // namespace engine::sdl
