#pragma once
// scr_roma_number: tracing the digits 0 to 9.

#include <memory>

namespace engine {
class Scene;
}

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeDigitScreen(App& app);

}  // namespace pebbleward
