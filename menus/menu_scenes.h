#pragma once
// The main menu and the practice chooser, registered by name.

namespace pebbleward {

struct App;

void registerMenuScenes(App& app);

}  // namespace pebbleward
