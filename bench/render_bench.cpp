// The rendering benchmarks: 500 sprites, a frame of the word quiz and one of
// a tracing board, each through the engine and through the bare SDL loop, on
// SDL's software renderer and on the accelerated one.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "ratio_reporter.h"

int main(int argc, char** argv) {
    // Frames as fast as they can be drawn, not at the display's refresh rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The quiz in a window plays its music and ticks on the sound device: keep them unheard.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    // Colours only on a terminal, as the library's own reporter has them.
    RatioReporter reporter({{"500 sprites", "EngineScene", "BareSdlLoop"},
                            {"quiz frame", "EngineQuizFrame", "BareQuizLoop"},
                            {"board frame", "EngineBoardFrame", "BareBoardLoop"}},
                           isatty(STDOUT_FILENO) ? RatioReporter::OO_Defaults : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
