// The engine's cost of drawing a busy scene: 500 sprites, some turning and
// some fading, updated and drawn through the display tree on the offscreen
// renderer, against the same sprites drawn by a bare SDL loop; and the
// engine's share alone (transitions and the tree walk, no rasteriser).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/platform/folders.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/time/transitions.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 500;
constexpr engine::Size kContent{320, 480}, kScreen{640, 960};
// A 64 x 64 pixel texture: 32 x 32 content units at 2 pixels per unit.
constexpr int kTexturePixels = 64;
constexpr const char* kSpriteFile = "sprite@2x.png";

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
        IMG_SavePNG(s, (root_ / kSpriteFile).c_str());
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

// Where the frames go: SDL's software renderer on a surface, or a window on
// the machine's accelerated renderer (without a display, SDL's offscreen
// video driver gives one that draws with OpenGL ES into memory).
enum Target { kSoftware = 0, kAccelerated = 1 };

bool accelerated(const benchmark::State& state) {
    return state.range(0) == kAccelerated;
}

// Names the renderer in the benchmark's output.
void labelRenderer(benchmark::State& state, SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
}

// The engine's side of a benchmark: a screen and a stage of kSprites sprites
// at their frame-0 places.
struct SpriteStage {
    explicit SpriteStage(Target target)
        : screen(target == kAccelerated
                     ? engine::makeWindowScreen("bench", engine::Viewport(kContent, kScreen), folders, trace)
                     : engine::makeOffscreenScreen(engine::Viewport(kContent, kScreen), folders, trace)) {
        for (int i = 0; i < kSprites; ++i) {
            sprites.push_back(engine::make<engine::Image>(root.get(), screen->graphics(), "sprite.png"));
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
        made = std::make_unique<SpriteStage>(static_cast<Target>(state.range(0)));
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
    SDL_Surface* target = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (accelerated(state)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreen.width,
                                      kScreen.height, SDL_WINDOW_SHOWN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    labelRenderer(state, renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Surface* image = IMG_Load((spriteFolder().root() / kSpriteFile).c_str());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_FreeSurface(image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The engine's textures filter when scaled or turned: the same work here.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const engine::Viewport viewport(kContent, kScreen);
    const float side = static_cast<float>(kTexturePixels);

    int frame = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            const SpriteState s = spriteAt(i, frame);
            const engine::Point p = viewport.toPixels({s.x, s.y});
            const SDL_FRect dst{p.x - side / 2, p.y - side / 2, side, side};
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(s.alpha * 255)));
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, s.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        ++frame;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(EngineScene)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSdlLoop)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineUpdateAndWalk)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Frames as fast as they can be drawn, not at the display's refresh rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
