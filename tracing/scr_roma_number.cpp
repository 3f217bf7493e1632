/*
 * Fills in a grid screen spec in which the digit itself serves as button id, file name and voice
 * number, then hands it to the shared grid screen.
 */
#include "tracing/scr_roma_number.h"

#include <string>

#include "engine/scene/scene.h"
#include "tracing/grid_tracing_screen.h"

namespace pebbleward {

namespace {

// Every file of digit d is named d + ".png".
std::string png(int d) {
    return std::to_string(d) + ".png";
}

// Goes into the spec as a function, so a digit's paths and voices are put together when it is
// called.
BoardCharacter digitCharacter(int d) {
    return {.outline = "images/number/roma/" + png(d),
            .filled = "images/number/fill/" + png(d),
            .picture = "images/number/desc/" + png(d),
            .voices = numberVoices(d)};
}

}  // namespace

std::unique_ptr<engine::Scene> makeDigitScreen(App& app) {
    // Rows of three: 0 to 8, then 9 alone under 6.
    auto buttons = gridCells({.rows = 3, .columns = 3, .stepX = 95, .offsetX = -30, .stepY = 100, .offsetY = 30}, 0);
    // Keeps the grid's spacing: x is 95 - 30 = 65 and y is 4 * 100 + 30 = 430.
    buttons.push_back({9, 65, 430});
    GridScreenSpec spec{.set = kDigits,
                        .buttons = buttons,
                        .buttonWidth = 90,
                        .buttonHeight = 90,
                        .buttonImage = [](int d) { return "images/number/" + png(d); },
                        .board = kLetterAndDigitBoard,
                        .character = digitCharacter};
    return makeGridTracingScreen(app, std::move(spec));
}

}  // namespace pebbleward
