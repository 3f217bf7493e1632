#pragma once
// The timed quiz game that every level runs: the start countdown with its
// traffic lights, the clock, three lives, the score, game over with the
// level-up celebration or the try-again buttons, the speaker button and the
// way out. What the child answers with, and what is read aloud, comes from
// the level's mechanics (see play_mechanics.h).

#include <memory>

#include "engine/scene/scene.h"
#include "quiz/level_catalogue.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeQuizLevel(App& app, const LevelConfig& level);

// Registers the scenes "level_1" to "level_9", one for each level of the
// catalogue, and keeps the voices' channel out of the automatic pick.
void registerQuizLevels(App& app);

}  // namespace pebbleward
