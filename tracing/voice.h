#pragma once
// What the voice buttons of a board say, and saying it.

#include <string>

namespace engine {
class Runtime;
}

namespace pebbleward {

// A sound at once and, when `later` is set, a second one 1000 ms after it.
struct Voice {
    std::string now;
    std::string later;
};

// The three voice buttons' sounds: English, Mandarin and Cantonese.
struct Voices {
    Voice eng, chn, hk;

    // The sound of a voice button's id; any id but "eng" and "chn" counts as "hk".
    const Voice& of(const std::string& id) const;
};

// Digits and Chinese numbers say the number itself in each voice.
Voices numberVoices(int number);

// Loads each sound as it is played. The second sound is not cancelled by
// anything: leaving the board or the screen still lets it play.
void say(engine::Runtime& rt, const Voice& voice);

}  // namespace pebbleward
