/*
 * Describes the letter screens as data and leaves the running of them to the shared grid screen.
 * letterSpec() lays out 26 buttons, and their ids, 1 to 26, select everything else: button images
 * are named by the number, character images by its letter, and the word recordings come from the
 * tables at id - 1. Both cases share the pictures and the voices; the set passed in decides the
 * remaining image folders.
 */
#include "tracing/scr_letter_level.h"

#include <array>
#include <string>

#include "engine/scene/scene.h"
#include "tracing/grid_tracing_screen.h"

namespace pebbleward {

namespace {

// Letter n (1 for a) indexes these tables.
constexpr std::array<const char*, 26> kWords = {
    "apple.mp3",   "butterfly.mp3", "cat.mp3",       "dog.mp3",      "elephant.mp3", "fish.mp3",     "giraffe.mp3",
    "horse.mp3",   "icecream.mp3",  "jellyfish.mp3", "kangaroo.mp3", "lion.mp3",     "monkey.mp3",   "nest.mp3",
    "ostrich.mp3", "parrot.mp3",    "queen.mp3",     "rabbit.mp3",   "squirrel.mp3", "tortoise.mp3", "umbrella.mp3",
    "violin.mp3",  "wolf.mp3",      "xylophone.mp3", "yacht.mp3",    "zebra.mp3",
};
// The Mandarin recordings; g and t have names of their own.
constexpr std::array<const char*, 26> kChnWords = {
    "m_apple.mp3",    "m_butterfly.mp3", "m_cat.mp3",      "m_dog.mp3",       "m_elephant.mp3", "m_fish.mp3",
    "m_girff.mp3",    "m_horse.mp3",     "m_icecream.mp3", "m_jellyfish.mp3", "m_kangaroo.mp3", "m_lion.mp3",
    "m_monkey.mp3",   "m_nest.mp3",      "m_ostrich.mp3",  "m_parrot.mp3",    "m_queen.mp3",    "m_rabbit.mp3",
    "m_squirrel.mp3", "m_tortise.mp3",   "m_umbrella.mp3", "m_violin.mp3",    "m_wolf.mp3",     "m_xylophone.mp3",
    "m_yacht.mp3",    "m_zebra.mp3",
};

// Both cases name their files by the small letter.
std::string letterOf(int n) {
    // 1 gives "a" and 26 gives "z"; n must stay within that range.
    return std::string(1, static_cast<char>('a' + n - 1));
}

Voices letterVoices(int n) {
    const std::string sound = letterOf(n) + ".mp3";
    // For n = 7 the index is 6: English plays the two g.mp3 files, chn takes m_girff.mp3 and hk
    // takes giraffe.mp3. An n of 0 would wrap to a huge index, so ids must start at 1.
    const size_t i = static_cast<size_t>(n - 1);
    return {.eng = {"soundmp3/e/" + sound, "soundmp3/apple_to_zebra/" + sound},
            .chn = {"soundmp3/m/" + std::string(kChnWords[i])},
            .hk = {"soundmp3/c/" + std::string(kWords[i])}};
}

// A set's name is both its stroke-point file and its image folder.
GridScreenSpec letterSpec(const TracingSet& letters) {
    // A string of its own, which the lambdas below capture by value because they can run after
    // this function has returned.
    const std::string set = letters.name;
    // Rows of five: a to y, then z alone under a.
    auto buttons = gridCells({.rows = 5, .columns = 5, .stepX = 60, .offsetX = -15, .stepY = 60, .offsetY = 30}, 1);
    // z takes the first column of a sixth row: x is 60 - 15 = 45 and y is 6 * 60 + 30 = 390.
    buttons.push_back({26, 45, 390});
    return {
        .set = letters,
        .buttons = buttons,
        .buttonWidth = 50,
        .buttonHeight = 52,
        .buttonImage = [set](int n) { return "images/" + set + "/" + std::to_string(n) + ".png"; },
        .board = kLetterAndDigitBoard,
        .character =
            [set](int n) {
                const std::string l = letterOf(n);
                return BoardCharacter{.outline = "images/" + set + "/alphabet/" + l + ".png",
                                      .filled = "images/" + set + "/fill/" + l + ".png",
                                      .picture = "images/letter_image/" + l + ".jpg",
                                      .voices = letterVoices(n)};
            },
    };
}

}  // namespace

std::unique_ptr<engine::Scene> makeLetterScreen(App& app, LetterCase letters) {
    return makeGridTracingScreen(app, letterSpec(letters == LetterCase::Capital ? kCapitalLetters : kSmallLetters));
}

}  // namespace pebbleward
