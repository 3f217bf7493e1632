#pragma once
// The profile screen: the child's name, age and gender, the country shown,
// a photo taken with the camera in its frame, saved into "playerinfo.json"
// and to the ranking service; behind a parental gate, a parent's button to
// delete the player's data. It always leads back to the main menu.

#include <memory>

#include "engine/scene/scene.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeScrPlayerinfo(App& app);

}  // namespace pebbleward
