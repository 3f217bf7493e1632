// A tracing board with its ink and its demonstration through the engine,
// against the bare SDL loop drawing the same sprites with the same textures
// and the ink's triangles in the same single call.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bare_stage.h"
#include "board_frame.h"
#include "target.h"

namespace {

// 10 s of app time: the hand travels the first stroke four times over.
constexpr int kTimedFrames = 300;

void EngineBoardFrame(benchmark::State& state) {
    std::unique_ptr<BoardFrame> board;
    try {
        board = std::make_unique<BoardFrame>(targetOf(state));
        const auto frame = board->recorded();
        size_t triangles = 0;
        for (const auto& shape : frame.shapes) triangles += shape.indices.size() / 3;
        state.counters["sprites"] = static_cast<double>(frame.sprites.size());
        state.counters["ink points"] = kInkPoints;
        state.counters["ink triangles"] = static_cast<double>(triangles);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) board->frame();
    if (!board->demonstrating()) state.SkipWithError("the hand had gone when the frames were timed");
}

// One frame of the board, taken once: the bare loop draws it again and again.
const RecordedFrame& boardFrame() {
    static const RecordedFrame frame = [] {
        auto recorded = BoardFrame(kSoftware).recorded();
        if (recorded.polygons > 0) throw std::runtime_error("the board fills shapes the bare loop does not draw");
        return recorded;
    }();
    return frame;
}

void BareBoardLoop(benchmark::State& state) {
    runBareLoop(state, boardFrame);
}

}  // namespace

BENCHMARK(EngineBoardFrame)
    ->ArgName("accelerated")
    ->Arg(kSoftware)
    ->Arg(kAccelerated)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareBoardLoop)->ArgName("accelerated")->Arg(kSoftware)->Arg(kAccelerated)->Unit(benchmark::kMillisecond);
