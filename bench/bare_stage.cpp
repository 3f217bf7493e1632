/*
 * Replays a recorded frame with plain SDL calls. The preparation comes first: remake gets a
 * texture for each recorded sprite, and place turns its transform into a pixel rectangle and an
 * angle. drawFrame then only sets texture state and issues the draws, merging sprites and shapes
 * by the position recorded with each shape. runBareLoop keeps the preparation outside the timed
 * loop.
 */
#include "bare_stage.h"

#include <cmath>
#include <stdexcept>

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
    // The sprite's own transform applies first, then content units become pixels. The centre goes
    // through the whole matrix; width and height take only its scale.
    const engine::Affine m = viewport_.contentToPixels() * transform;
    const engine::Point centre = m.apply(sprite.centre);
    const float w = m.scaleX() * sprite.width, h = m.scaleY() * sprite.height;
    std::optional<SDL_Rect> source;
    if (sprite.source) {
        // The source rectangle is in units, but SDL wants whole texture pixels: at 2 pixels per
        // unit, x 10.3 becomes 20.6 and then 21.
        const float k = texture.pixelsPerUnit();
        const auto px = [k](float units) { return static_cast<int>(std::lround(units * k)); };
        source =
            SDL_Rect{px(sprite.source->x), px(sprite.source->y), px(sprite.source->width), px(sprite.source->height)};
    }
    // This rectangle is unrotated, since SDL turns it about its middle when given no pivot: centre
    // (100, 50) with size 40 x 20 starts at (80, 40).
    return {texture.handle(),
            source,
            {centre.x - w / 2, centre.y - h / 2, w, h},
            m.rotationDegrees(),
            engine::sdl::channel(sprite.alpha),
            sprite.blend == engine::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND};
}

BareFrame BareStage::remake(const RecordedFrame& frame) {
    BareFrame bare;
    for (const auto& d : frame.sprites) {
        const auto* line = std::get_if<TextLine>(&d.source);
        auto texture = line ? text(line->style, line->text) : image(std::get<std::string>(d.source));
        if (!texture) throw std::runtime_error("a texture of the frame can't be made again");
        bare.sprites.push_back(place(*texture, d.transform, d.sprite));
        // The sprite holds only a raw handle, so the frame keeps the texture's owner too;
        // otherwise the texture could be freed before it is drawn.
        bare.textures.push_back(std::move(texture));
    }
    for (const auto& s : frame.shapes) {
        BareShape shape{{}, s.indices, s.afterSprites};
        const SDL_Color c = engine::sdl::toSdl(s.color);
        for (const auto& v : s.vertices) {
            const engine::Point p = viewport_.contentToPixels().apply(v);
            shape.vertices.push_back({{std::round(p.x), std::round(p.y)}, c, {0, 0}});
        }
        bare.shapes.push_back(std::move(shape));
    }
    return bare;
}

void BareStage::drawFrame(const std::vector<BareSprite>& sprites, const std::vector<BareShape>& shapes) const {
    SDL_Renderer* renderer = target_->renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    auto shape = shapes.begin();
    // The iterator carries on from call to call, so shapes must come in rising afterSprites. A
    // shape with afterSprites 2 is filled just before sprite index 2, on top of sprites 0 and 1.
    const auto fillShapesUpTo = [&](size_t drawn) {
        for (; shape != shapes.end() && shape->afterSprites <= drawn; ++shape)
            SDL_RenderGeometry(renderer, nullptr, shape->vertices.data(), static_cast<int>(shape->vertices.size()),
                               shape->indices.data(), static_cast<int>(shape->indices.size()));
    };
    for (size_t i = 0; i < sprites.size(); ++i) {
        fillShapesUpTo(i);
        const BareSprite& s = sprites[i];
        // Alpha and blend mode are state of the texture, which several sprites may share, so both
        // are set before every copy.
        SDL_SetTextureAlphaMod(s.texture, s.alpha);
        SDL_SetTextureBlendMode(s.texture, s.blend);
        SDL_RenderCopyExF(renderer, s.texture, s.source ? &*s.source : nullptr, &s.place, s.angle, nullptr,
                          SDL_FLIP_NONE);
    }
    // Shapes recorded after the last sprite, or in a frame without sprites, are reached only here.
    fillShapesUpTo(sprites.size());
    target_->present();
}

std::string BareStage::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(target_->renderer(), &info) == 0 ? info.name : "";
}

void runBareLoop(benchmark::State& state, const std::function<const RecordedFrame&()>& recorded) {
    std::unique_ptr<BareStage> stage;
    BareFrame frame;
    try {
        const RecordedFrame& drawn = recorded();
        stage = std::make_unique<BareStage>(targetOf(state), PEBBLEWARD_ASSETS_DIR);
        frame = stage->remake(drawn);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetLabel(stage->rendererName());
    for (auto _ : state) stage->drawFrame(frame);
    state.counters["sprites"] = static_cast<double>(frame.sprites.size());
}
