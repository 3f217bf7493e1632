#include "player/player_scenes.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

void registerPlayerScenes(App& app) {
    (void)app;
}

}  // namespace pebbleward
