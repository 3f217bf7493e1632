/*
 * Passes one App to each subsystem's registration function in turn; the quiz takes two calls, its
 * levels apart from its scenes.
 */
#include "app/scene_registry.h"

#include "menus/menu_scenes.h"
#include "player/player_scenes.h"
#include "quiz/quiz_game.h"
#include "quiz/quiz_scenes.h"
#include "tracing/tracing_scenes.h"

namespace pebbleward {

void registerScenes(App& app) {
    registerMenuScenes(app);
    registerTracingScenes(app);
    registerQuizScenes(app);
    registerQuizLevels(app);
    registerPlayerScenes(app);
}

}  // namespace pebbleward
