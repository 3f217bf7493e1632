#pragma once
// The level map, the quiz's hub: the nine level cards in a row that the
// child drags sideways, the card at the snap point bright, a lock over a
// locked card that is touched, and the ways to the ranking, the profile and
// the main menu. Each visit reloads the progress and reports the totals.

#include <memory>

#include "engine/scene/scene.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeSceneWordpower(App& app);

}  // namespace pebbleward
