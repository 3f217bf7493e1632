#pragma once
// A tracing screen whose chooser is one grid of buttons on a plain
// background: the letters and the digits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tracing/chooser_grid.h"
#include "tracing/tracing_board.h"
#include "tracing/tracing_sets.h"

namespace engine {
class Scene;
}

namespace pebbleward {

struct App;

struct GridScreenSpec {
    TracingSet set;
    std::vector<GridCell> buttons;
    float buttonWidth = 0, buttonHeight = 0;
    std::function<std::string(int id)> buttonImage;
    BoardConfig board;
    std::function<BoardCharacter(int id)> character;
};

std::unique_ptr<engine::Scene> makeGridTracingScreen(App& app, GridScreenSpec spec);

// Letters and digits show the same board.
extern const BoardConfig kLetterAndDigitBoard;

}  // namespace pebbleward
