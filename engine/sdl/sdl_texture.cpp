/*
 * Turns a surface into a texture and remembers the alpha and blending last set on it, so that
 * repeated settings cost no SDL call. This works only while changes go through useAlpha and
 * useBlend.
 */
#include "engine/sdl/sdl_texture.h"

#include "engine/sdl/render_target.h"

namespace engine::sdl {

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(std::shared_ptr<RenderTarget> target, SDL_Surface* surface,
                                                    float pixelsPerUnit) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target->renderer(), surface);
    if (!texture) return nullptr;
    // Matches the initial blend_ of Normal; otherwise the first useBlend(Normal) would be skipped
    // wrongly.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // A surface 200 pixels wide made for scale 2 measures 100 units.
    const float w = static_cast<float>(surface->w) / pixelsPerUnit, h = static_cast<float>(surface->h) / pixelsPerUnit;
    return std::shared_ptr<SdlTexture>(new SdlTexture(std::move(target), texture, pixelsPerUnit, w, h));
}

SdlTexture::~SdlTexture() {
    // target_ is released after this body, so the renderer is still alive here.
    SDL_DestroyTexture(texture_);
}

void SdlTexture::useAlpha(uint8_t alpha) const {
    if (alpha == alpha_) return;
    SDL_SetTextureAlphaMod(texture_, alpha);
    alpha_ = alpha;
}

void SdlTexture::useBlend(Blend blend) const {
    if (blend == blend_) return;
    SDL_SetTextureBlendMode(texture_, blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    blend_ = blend;
}

}  // namespace engine::sdl
