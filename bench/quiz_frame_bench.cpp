// A frame of the word quiz at its busiest through the engine, against the
// bare SDL loop drawing the same sprites with the same textures.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "bare_stage.h"
#include "engine/sdl/sdl_texture.h"
#include "quiz_frame.h"
#include "target.h"

namespace {

// 10 s of app time: well inside the level's 30 s clock after the warm-up.
constexpr int kTimedFrames = 300;

void EngineQuizFrame(benchmark::State& state) {
    std::unique_ptr<QuizFrame> quiz;
    try {
        quiz = std::make_unique<QuizFrame>(targetOf(state));
        state.counters["sprites"] = static_cast<double>(quiz->sprites().size());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["particles"] = static_cast<double>(quiz->particlesAlive());
    for (auto _ : state) quiz->frame();
    if (!quiz->inPlay()) state.SkipWithError("the level's clock ran out while frames were timed");
}

// One frame of the quiz, taken once: the bare loop draws it again and again.
const std::vector<DrawnSprite>& quizSprites() {
    static const std::vector<DrawnSprite> sprites = QuizFrame(kSoftware).sprites();
    return sprites;
}

std::shared_ptr<engine::sdl::SdlTexture> textureOf(BareStage& stage, const TextureSource& source) {
    if (const auto* line = std::get_if<TextLine>(&source)) return stage.text(line->style, line->text);
    return stage.image(std::get<std::string>(source));
}

void BareQuizLoop(benchmark::State& state) {
    std::unique_ptr<BareStage> stage;
    std::vector<std::shared_ptr<engine::sdl::SdlTexture>> textures;
    std::vector<BareSprite> sprites;
    try {
        const auto& drawn = quizSprites();
        stage = std::make_unique<BareStage>(targetOf(state), PEBBLEWARD_ASSETS_DIR);
        for (const auto& d : drawn) {
            auto texture = textureOf(*stage, d.source);
            if (!texture) throw std::runtime_error("a texture of the quiz frame can't be made again");
            sprites.push_back(stage->place(*texture, d.transform, d.sprite));
            textures.push_back(std::move(texture));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.SetLabel(stage->rendererName());
    for (auto _ : state) stage->drawFrame(sprites);
    state.counters["sprites"] = static_cast<double>(sprites.size());
}

}  // namespace

BENCHMARK(EngineQuizFrame)
    ->ArgName("accelerated")
    ->Arg(kSoftware)
    ->Arg(kAccelerated)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareQuizLoop)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
