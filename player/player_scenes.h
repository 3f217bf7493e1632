#pragma once
// The profile and the leaderboards, registered by name.

namespace pebbleward {

struct App;

void registerPlayerScenes(App& app);

}  // namespace pebbleward
