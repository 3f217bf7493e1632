#pragma once
// Every screen of the app, registered with the scene manager by name. The
// one place that knows all subsystems; none of them knows this.

namespace pebbleward {

struct App;

void registerScenes(App& app);

}  // namespace pebbleward
