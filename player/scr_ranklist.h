#pragma once
// The leaderboards: all players, three age groups and the player's own
// country, ten places a page on a board that pages by vertical swipes, with
// medals, flags, names, photos and scores. The last list received is kept
// (ranking_cache.h), so the board has something to show without the
// service. Opened from the level map, and returns there.

#include <memory>

#include "engine/scene/scene.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeScrRanklist(App& app);

}  // namespace pebbleward
