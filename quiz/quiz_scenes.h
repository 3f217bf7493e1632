#pragma once
// The word quiz's screens, registered by name.

namespace pebbleward {

struct App;

void registerQuizScenes(App& app);

}  // namespace pebbleward
