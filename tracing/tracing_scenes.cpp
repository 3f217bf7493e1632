/*
 * Registers a factory for each tracing screen under its scene name; two names share the letter
 * screen and differ only in case. The factories hold `app` by reference, so it must outlive them.
 */
#include "tracing/tracing_scenes.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "tracing/scr_chinese.h"
#include "tracing/scr_letter_level.h"
#include "tracing/scr_roma_number.h"

namespace pebbleward {

void registerTracingScenes(App& app) {
    auto& scenes = app.rt.scenes();
    scenes.add("scr_letter_level", [&app] { return makeLetterScreen(app, LetterCase::Capital); });
    scenes.add("scr_sml_alphabet", [&app] { return makeLetterScreen(app, LetterCase::Small); });
    scenes.add("scr_roma_number", [&app] { return makeDigitScreen(app); });
    scenes.add("scr_chinese", [&app] { return makeChineseScreen(app); });
}

}  // namespace pebbleward
