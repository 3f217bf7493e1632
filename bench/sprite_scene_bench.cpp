// The engine's cost of drawing a busy scene: 500 sprites, some turning and
// some fading, updated and drawn through the display tree, against the same
// sprites drawn by the bare SDL loop; and the engine's share alone
// (transitions and the tree walk, no rasteriser).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bare_stage.h"

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/platform/folders.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/time/transitions.h"
#include "target.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 500;
// A 64 x 64 pixel texture: 32 x 32 content units at 2 pixels per unit.
constexpr int kTexturePixels = 64;
constexpr float kSpriteUnits = kTexturePixels / 2.0f;
constexpr const char* kSpriteFile = "sprite.png";
constexpr const char* kSpriteVariantFile = "sprite@2x.png";

// Where sprite i is and how it looks in frame `frame`; both loops follow it.
struct SpriteState {
    float x, y, rotation, alpha;
};

SpriteState spriteAt(int i, int frame) {
    const float t = static_cast<float>(frame);
    SpriteState s{static_cast<float>(16 + (i * 37) % 288), static_cast<float>(16 + (i * 53) % 448), 0, 1};
    if (i % 3 == 0) s.rotation = std::fmod(t * 3 + static_cast<float>(i), 360.0f);
    if (i % 5 == 0) s.alpha = 0.5f + 0.5f * std::sin(t * 0.1f + static_cast<float>(i));
    return s;
}

// A resource folder with one soft-edged round sprite, made once per run.
class SpriteFolder {
public:
    SpriteFolder() {
        fs::create_directories(root_);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kTexturePixels, kTexturePixels, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < kTexturePixels; ++y)
            for (int x = 0; x < kTexturePixels; ++x) {
                const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32;
                const auto a = static_cast<Uint8>(255 * std::fmax(0.0f, std::fmin(1.0f, (1 - d) * 4)));
                pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 240, static_cast<Uint8>(4 * x), 80, a);
            }
        IMG_SavePNG(s, (root_ / kSpriteVariantFile).c_str());
        SDL_FreeSurface(s);
    }
    ~SpriteFolder() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_ = fs::temp_directory_path() / "pw-render-bench";
};

const SpriteFolder& spriteFolder() {
    static SpriteFolder folder;
    return folder;
}

// The engine's side of a benchmark: a screen and a stage of kSprites sprites
// at their frame-0 places.
struct SpriteStage {
    explicit SpriteStage(Target target)
        : screen(target == kAccelerated
                     ? engine::makeWindowScreen("bench", engine::Viewport(kContent, kScreen), folders, trace)
                     : engine::makeOffscreenScreen(engine::Viewport(kContent, kScreen), folders, trace)) {
        for (int i = 0; i < kSprites; ++i) {
            sprites.push_back(engine::make<engine::Image>(root.get(), screen->graphics(), kSpriteFile));
            const SpriteState s = spriteAt(i, 0);
            sprites.back()->setPosition(s.x, s.y);
        }
    }
    ~SpriteStage() { root->clear(); }

    engine::ManualClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{spriteFolder().root(), spriteFolder().root() / "docs", spriteFolder().root() / "tmp",
                            trace};
    std::unique_ptr<engine::Screen> screen;
    std::shared_ptr<engine::Group> root = engine::make<engine::Group>(nullptr);
    std::vector<std::shared_ptr<engine::Image>> sprites;
};

void EngineScene(benchmark::State& state) {
    std::unique_ptr<SpriteStage> made;
    try {
        made = std::make_unique<SpriteStage>(targetOf(state));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    SpriteStage& stage = *made;
    auto& sprites = stage.sprites;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            const SpriteState s = spriteAt(i, frame);
            auto& sprite = *sprites[static_cast<size_t>(i)];
            sprite.setPosition(s.x, s.y);
            sprite.rotation = s.rotation;
            sprite.alpha = s.alpha;
        }
        stage.screen->drawFrame(*stage.root);
        ++frame;
    }
    state.counters["sprites"] = kSprites;
}

// Takes the draw calls and puts no pixels anywhere: what is left is the
// engine's own work, apart from the rasteriser.
class DiscardingCanvas final : public engine::Canvas {
public:
    void drawSprite(const engine::Texture&, const engine::Affine& m, const engine::Sprite&) override {
        benchmark::DoNotOptimize(m);
    }
    void fillPolygon(const std::vector<engine::Point>& points, engine::Color) override {
        benchmark::DoNotOptimize(points.data());
    }
    void fillRing(const std::vector<engine::Point>& outer, const std::vector<engine::Point>&, engine::Color) override {
        benchmark::DoNotOptimize(outer.data());
    }
};

// The same scene driven by the engine's transitions (a third turning for
// ever, a fifth fading), stepped and walked each frame without rasterising.
void EngineUpdateAndWalk(benchmark::State& state) {
    SpriteStage stage(kSoftware);
    engine::Transitions transitions;
    for (int i = 0; i < kSprites; ++i) {
        const auto& sprite = stage.sprites[static_cast<size_t>(i)];
        if (i % 3 == 0) transitions.start(sprite, 0, {.to = {{engine::Property::Rotation, 3.6e6f}}, .time = 1e9});
        if (i % 5 == 0) transitions.start(sprite, 0, {.to = {{engine::Property::Alpha, 0}}, .time = 1e9});
    }
    DiscardingCanvas canvas;
    const engine::Affine toPixels = engine::Viewport(kContent, kScreen).contentToPixels();
    for (auto _ : state) {
        stage.clock.advance(1000.0 / 30);
        transitions.step(stage.clock.nowMs());
        stage.root->draw(canvas, toPixels, 1);
    }
}

void BareSdlLoop(benchmark::State& state) {
    std::unique_ptr<BareStage> stage;
    try {
        stage = std::make_unique<BareStage>(targetOf(state), spriteFolder().root());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetLabel(stage->rendererName());
    const auto texture = stage->image(kSpriteFile);
    if (!texture) {
        state.SkipWithError("the sprite's image can't be loaded");
        return;
    }
    std::vector<BareSprite> sprites(kSprites);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            const SpriteState s = spriteAt(i, frame);
            sprites[static_cast<size_t>(i)] =
                stage->place(*texture, engine::Affine::of(s.x, s.y, s.rotation, 1, 1),
                             {.width = kSpriteUnits, .height = kSpriteUnits, .alpha = s.alpha});
        }
        stage->drawFrame(sprites);
        ++frame;
    }
    state.counters["sprites"] = kSprites;
}

}  // namespace

BENCHMARK(EngineScene)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlLoop)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineUpdateAndWalk)->Unit(benchmark::kMillisecond);
