// A frame of the word quiz at its busiest through the engine, against the
// bare SDL loop drawing the same sprites with the same textures.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bare_stage.h"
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
const RecordedFrame& quizFrame() {
    static const RecordedFrame frame{QuizFrame(kSoftware).sprites()};
    return frame;
}

void BareQuizLoop(benchmark::State& state) {
    runBareLoop(state, quizFrame);
}

}  // namespace

BENCHMARK(EngineQuizFrame)
    ->ArgName("accelerated")
    ->Arg(kSoftware)
    ->Arg(kAccelerated)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareQuizLoop)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
