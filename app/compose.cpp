/*
 * Fills in an App before startApp uses it; the stored player check captures that App by reference,
 * so the App must outlive it.
 */
#include "app/compose.h"

#include "app/scene_registry.h"
#include "engine/runtime/runtime.h"
#include "player/registration.h"
#include "quiz/lib_particle_jet.h"
#include "shell/app.h"

namespace pebbleward {

void composeApp(App& app) {
    registerScenes(app);
    app.FXLibrary = lib_particle_jet(app.rt.effects().particles());
    app.player.check_playerinfo = [&app] { check_playerinfo(app); };
}

}  // namespace pebbleward
