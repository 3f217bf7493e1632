/*
 * Ties two scene names to factories that build a new scene at each call and hold the app by
 * reference.
 */
#include "menus/menu_scenes.h"

#include "engine/runtime/runtime.h"
#include "menus/scene_play.h"
#include "menus/scr_main.h"
#include "shell/app.h"

namespace pebbleward {

void registerMenuScenes(App& app) {
    app.rt.scenes().add("scr_main", [&app] { return makeScrMain(app); });
    app.rt.scenes().add("scene_play", [&app] { return makeScenePlay(app); });
}

}  // namespace pebbleward
