/*
 * Builds a screen from a spec: a grid of character buttons that each open a tracing board.
 * create() loads the stroke points, makes the layers and board, then fills the chooser. Releasing
 * a button passes that character's data and points to openBoard, along with the chooser layer.
 */
#include "tracing/grid_tracing_screen.h"

#include <optional>

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "tracing/stroke_points.h"
#include "tracing/tracing_host.h"

namespace pebbleward {

// The header declares this extern, which gives the constant external linkage; a const at namespace
// scope is otherwise private to its source file.
const BoardConfig kLetterAndDigitBoard{
    .characterWidth = 180,
    .characterHeight = 265,
    .markerOffsetY = 40,
    .firstMarker = {"images/star.png", 16, 16},
    .laterMarker = {"images/arrow.png", 14, 14},
};

namespace {

class GridTracingScreen : public TracingHost {
public:
    GridTracingScreen(App& app, GridScreenSpec spec) : TracingHost(app), spec_(std::move(spec)) {}

    void create() override {
        const float W = app_.W, H = app_.H;
        points_ = StrokePoints::load(app_.rt, spec_.set.pointsFile());
        chooser_ = addLayer();
        auto background = addLayer(), content = addLayer();
        makeBoard(background, content);

        engine::make<engine::Image>(chooser_.get(), app_.rt.graphics(), "images/bg.jpg", W, H)
            ->setPosition(W / 2, H / 2);
        addHomeButton(*chooser_, 60, 55, W - 60, H - 60, 100);
        // The id is copied into the callback because cell is only a loop reference, while the
        // release comes long after the loop.
        for (const auto& cell : spec_.buttons)
            addCharacterButton(*chooser_, spec_.set, cell, spec_.buttonImage(cell.id), spec_.buttonWidth,
                               spec_.buttonHeight)
                ->onRelease = [this, id = cell.id](const engine::TouchEvent&) {
                openBoard(spec_.set, id, spec_.board, spec_.character(id), points_->of(id), chooser_);
            };
    }

private:
    GridScreenSpec spec_;
    // Empty until create() fills it, which happens before any button that reads it exists.
    std::optional<StrokePoints> points_;  // decoded at every entry
    std::shared_ptr<engine::Group> chooser_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeGridTracingScreen(App& app, GridScreenSpec spec) {
    return std::make_unique<GridTracingScreen>(app, std::move(spec));
}

}  // namespace pebbleward
