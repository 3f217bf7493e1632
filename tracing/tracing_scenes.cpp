#include "tracing/tracing_scenes.h"

namespace pebbleward {

void registerTracingScenes(App&) {}

}  // namespace pebbleward
