#pragma once
// The four tracing screens, registered with the scene manager by name.

namespace pebbleward {

struct App;

void registerTracingScenes(App& app);

}  // namespace pebbleward
