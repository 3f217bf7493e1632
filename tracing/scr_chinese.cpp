/*
 * Shows two chooser pages of characters and opens the tracing board on the one released. create()
 * loads both stroke-point files and builds the layers before it fills the number page, because the
 * thumbs' handlers read those points when released. One page holds buttons at a time: an arrow
 * empties its own page and then fills the other. Touches on the board and its closing are handled
 * by the shared board code; this screen hands over the set, the sizes, the image paths and the
 * strokes.
 */
#include "tracing/scr_chinese.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/utility.h"
#include "tracing/chooser_grid.h"
#include "tracing/stroke_points.h"
#include "tracing/tracing_host.h"

namespace pebbleward {

namespace {

using engine::Group;

const SizedImage kWordBacking{"images/word_bg.png", 225, 235};

// The board adds the offset to each stored point's y, and y grows downwards, so -20 lifts the
// number markers: a point at 200 lands at 180 on a screen 480 units high.
const BoardConfig kNumberBoard{
    .backing = kWordBacking,
    .characterWidth = 225,
    .characterHeight = 235,
    .markerOffsetY = -20,
    .firstMarker = {"images/star.png", 16, 16},
    .laterMarker = {"images/arrow.png", 14, 14},
};

// Words have more and finer strokes: smaller markers, exactly on their points.
const BoardConfig kWordBoard{
    .backing = kWordBacking,
    .characterWidth = 225,
    .characterHeight = 235,
    .markerOffsetY = 0,
    .firstMarker = {"images/star.png", 14, 14},
    .laterMarker = {"images/arrow.png", 10, 10},
};

std::string png(int id) {
    return std::to_string(id) + ".png";
}

BoardCharacter numberCharacter(int n) {
    return {.outline = "images/chinese/number/word/" + png(n),
            .filled = "images/chinese/number/fill/" + png(n),
            .picture = "images/number/desc/" + png(n),
            .voices = numberVoices(n)};
}

// Words have no voice.
BoardCharacter wordCharacter(int w) {
    // With voices left unset the board adds no language buttons and says nothing at the reveal.
    return {.outline = "images/chinese/words/" + png(w),
            .filled = "images/chinese/words/fill/" + png(w),
            .picture = "images/chinese/words/desc/" + png(w)};
}

class ChineseScreen : public TracingHost {
public:
    explicit ChineseScreen(App& app) : TracingHost(app) {}

    void create() override {
        const float W = app_.W, H = app_.H;
        numbers_ = StrokePoints::load(app_.rt, kChineseNumbers.pointsFile());
        words_ = StrokePoints::load(app_.rt, kChineseWords.pointsFile());
        // The base stays shown under an open board, so its home button still answers there.
        base_ = addLayer();
        // The pages go in between the board's two layers. They don't get in the way of an open
        // board because it hides the page it was opened from, and the other page has been emptied
        // by then.
        auto boardBackground = addLayer();
        numberPage_ = addLayer();
        wordPage_ = addLayer();
        auto boardContent = addLayer();
        makeBoard(boardBackground, boardContent);

        engine::make<engine::Image>(base_.get(), app_.rt.graphics(), "images/greatwall.jpg", W, H)
            ->setPosition(W / 2, H / 2);
        addHomeButton(*base_, 50, 45, W / 2, H - 30, 200);
        list_number_thumb();
    }

    void hide(engine::Phase phase) override {
        TracingHost::hide(phase);
        cleanLayers();
    }

private:
    // Numbers one to nine in rows of three, ten alone under seven.
    void list_number_thumb() {
        auto cells = gridCells({.rows = 3, .columns = 3, .stepX = 85, .offsetX = -20, .stepY = 80, .offsetY = 30}, 1);
        // Ten continues the grid by hand: x is 85 - 20 = 65, the first column, and y is 4 * 80 +
        // 30 = 350, a fourth row.
        cells.push_back({10, 65, 350});
        // Each handler takes its own copy of the id, since cells is gone by the time a thumb is
        // released.
        for (const auto& cell : cells)
            addThumb(*numberPage_, kChineseNumbers, cell, "images/chinese/number/fill/" + png(cell.id),
                     [this, n = cell.id] {
                         openBoard(kChineseNumbers, n, kNumberBoard, numberCharacter(n), numbers_->of(n), numberPage_);
                     });
        addPageArrow(*numberPage_, "btn_right", app_.W - 60, app_.H - 100, [this] {
            CleanGroup(numberPage_.get());
            list_word_thumb();
        });
    }

    // Sixteen words in rows of four.
    void list_word_thumb() {
        const auto cells =
            gridCells({.rows = 4, .columns = 4, .stepX = 75, .offsetX = -30, .stepY = 80, .offsetY = 30}, 1);
        for (const auto& cell : cells)
            addThumb(*wordPage_, kChineseWords, cell, "images/chinese/words/fill/" + png(cell.id), [this, w = cell.id] {
                // The strokes are looked up at the release, not when the page is built; a word
                // without a usable entry gives an empty path.
                openBoard(kChineseWords, w, kWordBoard, wordCharacter(w), words_->of(w), wordPage_);
            });
        addPageArrow(*wordPage_, "btn_left", 60, app_.H - 65, [this] {
            CleanGroup(wordPage_.get());
            list_number_thumb();
        });
    }

    // A chooser button: the filled character on its backing.
    void addThumb(Group& page, const TracingSet& set, const GridCell& cell, const std::string& image,
                  std::function<void()> open) {
        // Made before the button, so that the backing lies beneath the character.
        engine::make<engine::Image>(&page, app_.rt.graphics(), "images/word_bg.png", 70, 70)
            ->setPosition(cell.x, cell.y);
        addCharacterButton(page, set, cell, image, 70, 70)->onRelease =
            [open = std::move(open)](const engine::TouchEvent&) { open(); };
    }

    // Paging plays no sound.
    void addPageArrow(Group& page, const std::string& id, float x, float y, std::function<void()> turn) {
        addImageButton(page, id, "images/button/" + id + ".png", 60, 54, x, y)->onRelease =
            [turn = std::move(turn)](const engine::TouchEvent&) { turn(); };
    }

    // StrokePoints has no public default constructor, so these stay empty until create() loads
    // them; the handlers dereference them without a check and rely on that order.
    std::optional<StrokePoints> numbers_, words_;
    std::shared_ptr<Group> base_, numberPage_, wordPage_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeChineseScreen(App& app) {
    return std::make_unique<ChineseScreen>(app);
}

}  // namespace pebbleward
