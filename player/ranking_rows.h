#pragma once
// The rows of the leaderboard board: ten to a page, each a bar with its place
// and what the record says of the player (flag, country, name, gender, age,
// score). Photos come later, over the network; the rows only say where.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/shapes.h"
#include "player/ranking_pages.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

// The board is laid out for a content area of 320 x 480. On another one it
// keeps that layout around the middle, as the board image itself does: this
// is where the 320 x 480 area's top-left corner lies.
engine::Point boardOrigin(float W, float H);

// The y of row k of the page (1 to 10), from the board origin.
float rowY(int row);

// Where a row's photo goes once it has come.
struct PhotoSpot {
    int64_t id;
    int place;
    float x, y;
};

// Draws into `layer`, around the board origin.
class RankRows {
public:
    RankRows(engine::Runtime& rt, engine::Group& layer, engine::Point origin)
        : rt_(rt), layer_(layer), origin_(origin) {}

    // An empty bar with its place number, on row k of the page.
    void placeBar(int place, int row) const;

    // The places of the window that the list has, on the rows of the page,
    // with the medals on the page that starts at place 1. Returns the photos
    // to fetch, one for each record that has a photo and a usable id.
    std::vector<PhotoSpot> drawRows(const nlohmann::json& list, RankWindow window) const;

private:
    void drawRecord(const nlohmann::json& record, int place, float y, std::vector<PhotoSpot>& photos) const;

    engine::Runtime& rt_;
    engine::Group& layer_;
    engine::Point origin_;
};

// The flag "country/" + code + ".png" at its size and place; none (null)
// when the code is not two capital letters or no such flag is shipped.
std::shared_ptr<engine::Image> placeFlag(engine::Runtime& rt, engine::Group& layer, const std::string& code,
                                         float width, float height, float x, float y);

}  // namespace pebbleward
