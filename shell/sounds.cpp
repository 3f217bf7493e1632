#include "engine/audio/audio.h"
#include "shell/app.h"

namespace pebbleward {

void SharedSounds::load(engine::Audio& audio) {
    // A minute of music would take a tenth of a second and 11 MB decoded whole.
    Music = audio.loadStream("sound/Picket_Fences_full_mix_mp3.mp3");
    tapSound = audio.loadSound("sound/tapsound.mp3");
    rightSound = audio.loadSound("sound/good.mp3");
    badSound = audio.loadSound("sound/bad.mp3");
    DisgustingVictory = audio.loadSound("sound/DisgustingVictory.mp3");
    Defeat5 = audio.loadSound("sound/Defeat5.mp3");
    Snd_Score = audio.loadSound("sound/score.mp3");
}

}  // namespace pebbleward
