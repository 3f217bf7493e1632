#pragma once
// A board of its own on hand-made points, over a chooser layer, in the
// tracing screens' app.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tracing_fixture.h"

inline const pebbleward::BoardConfig kConfig{.characterWidth = 180,
                                             .characterHeight = 265,
                                             .firstMarker = {"images/star.png", 16, 16},
                                             .laterMarker = {"images/arrow.png", 14, 14}};

inline const pebbleward::BoardCharacter kCharacter{.outline = "images/cap_alphabet/alphabet/a.png",
                                                   .filled = "images/cap_alphabet/fill/a.png",
                                                   .picture = "images/letter_image/a.jpg",
                                                   .voices = pebbleward::Voices{.eng = {"soundmp3/e/a.mp3"}}};

// On the board's background, away from every marker and button.
inline constexpr engine::Point kFar{20, 440};

class BoardTest : public TracingTest {
protected:
    void openBoardWith(const pebbleward::TracePath& path) {
        chooser = engine::make<engine::Group>(&rt->appLayer());
        auto background = engine::make<engine::Group>(&rt->appLayer());
        content = engine::make<engine::Group>(&rt->appLayer());
        board = std::make_shared<pebbleward::TracingBoard>(*app, background, content);
        board->open(kConfig, kCharacter, path, chooser);
    }
    // Points with no stroke marks: the strokes are told by the gaps between them.
    void openBoard(const std::vector<engine::Point>& points) { openBoardWith(pebbleward::TracePath::byGaps(points)); }

    std::vector<int> remaining() const {
        std::vector<int> values;
        for (const auto& m : markers()) values.push_back(m->value);
        return values;
    }
    size_t stars() const { return images("images/star0.png").size(); }
    size_t reveals() const {
        const auto sounds = soundsSince(0);
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), "sound/good.mp3"));
    }

    std::shared_ptr<engine::Group> chooser, content;
    std::shared_ptr<pebbleward::TracingBoard> board;
};
