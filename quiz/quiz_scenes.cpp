/*
 * Adds the level map's factory, which keeps a reference to the App it uses.
 */
#include "quiz/quiz_scenes.h"

#include "engine/runtime/runtime.h"
#include "quiz/scene_wordpower.h"
#include "shell/app.h"

namespace pebbleward {

void registerQuizScenes(App& app) {
    app.rt.scenes().add("scene_wordpower", [&app] { return makeSceneWordpower(app); });
}

}  // namespace pebbleward
