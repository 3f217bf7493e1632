/*
 * Ties two scene names to factories that hold `app` by reference, so it must outlive every use of
 * them.
 */
#include "player/player_scenes.h"

#include "engine/runtime/runtime.h"
#include "player/scr_playerinfo.h"
#include "player/scr_ranklist.h"
#include "shell/app.h"

namespace pebbleward {

void registerPlayerScenes(App& app) {
    app.rt.scenes().add("scr_playerinfo", [&app] { return makeScrPlayerinfo(app); });
    app.rt.scenes().add("scr_ranklist", [&app] { return makeScrRanklist(app); });
}

}  // namespace pebbleward
