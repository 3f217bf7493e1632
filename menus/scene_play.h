#pragma once
// The practice chooser: capital letters, small letters, digits, Chinese
// characters, and home to the main menu. It leaves the music running.

#include <memory>

#include "engine/scene/scene.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeScenePlay(App& app);

}  // namespace pebbleward
