#pragma once
// A first screen until the app's own start-up exists: an image, a text and
// a button that blinks and plays a sound when tapped.

#include <memory>

#include "engine/scene/scene.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

std::unique_ptr<engine::Scene> makeDemoScene(engine::Runtime& rt);

}  // namespace pebbleward
