#pragma once
// scr_chinese: tracing Chinese characters, the numbers one to ten and
// sixteen words, on two pages of choosers.

#include <memory>

namespace engine {
class Scene;
}

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeChineseScreen(App& app);

}  // namespace pebbleward
