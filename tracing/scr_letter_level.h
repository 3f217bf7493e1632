#pragma once
// The letter tracing screens: scr_letter_level for capital letters and
// scr_sml_alphabet for small ones, one screen with two sets of files.

#include <memory>

namespace engine {
class Scene;
}

namespace pebbleward {

struct App;

enum class LetterCase { Capital, Small };

std::unique_ptr<engine::Scene> makeLetterScreen(App& app, LetterCase letters);

}  // namespace pebbleward
