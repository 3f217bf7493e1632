#include "bare_stage.h"

#include <cmath>

#include "engine/sdl/sdl_color.h"
#include "engine/sdl/sdl_texture.h"

namespace {

std::shared_ptr<engine::sdl::RenderTarget> renderTarget(Target target) {
    return target == kAccelerated ? engine::sdl::RenderTarget::window("bench", kScreen)
                                  : engine::sdl::RenderTarget::offscreen(kScreen);
}

}  // namespace

// The bare stage writes nothing: its other folders are the system's temporary one.
BareStage::BareStage(Target target, const std::filesystem::path& resources)
    : folders_(resources, std::filesystem::temp_directory_path(), std::filesystem::temp_directory_path(), trace_),
      target_(renderTarget(target)),
      images_(target_, viewport_.imageVariant(), folders_, trace_),
      texts_(target_, viewport_.scale(), folders_, trace_) {}

BareSprite BareStage::place(const engine::sdl::SdlTexture& texture, const engine::Affine& transform,
                            const engine::Sprite& sprite) const {
    const engine::Affine m = viewport_.contentToPixels() * transform;
    const engine::Point centre = m.apply(sprite.centre);
    const float w = m.scaleX() * sprite.width, h = m.scaleY() * sprite.height;
    std::optional<SDL_Rect> source;
    if (sprite.source) {
        const float k = texture.pixelsPerUnit();
        const auto px = [k](float units) { return static_cast<int>(std::lround(units * k)); };
        source =
            SDL_Rect{px(sprite.source->x), px(sprite.source->y), px(sprite.source->width), px(sprite.source->height)};
    }
    return {texture.handle(),
            source,
            {centre.x - w / 2, centre.y - h / 2, w, h},
            m.rotationDegrees(),
            engine::sdl::channel(sprite.alpha),
            sprite.blend == engine::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND};
}

void BareStage::drawFrame(const std::vector<BareSprite>& sprites) const {
    SDL_Renderer* renderer = target_->renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const BareSprite& s : sprites) {
        SDL_SetTextureAlphaMod(s.texture, s.alpha);
        SDL_SetTextureBlendMode(s.texture, s.blend);
        SDL_RenderCopyExF(renderer, s.texture, s.source ? &*s.source : nullptr, &s.place, s.angle, nullptr,
                          SDL_FLIP_NONE);
    }
    target_->present();
}

std::string BareStage::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(target_->renderer(), &info) == 0 ? info.name : "";
}
