#pragma once
// The main menu, the app's home screen: the classroom, the title in the
// interface language, the play, champion and player buttons, the sound
// switch, the music loop and the exit dialog on the back key.

#include <memory>

#include "engine/scene/scene.h"

namespace pebbleward {

struct App;

std::unique_ptr<engine::Scene> makeScrMain(App& app);

// Play the music once more on channel 1, fading in over 5 s, each handing on
// to the other when it ends: the loop that runs for the whole app. The audio
// service refuses a busy channel, so asking again never restarts or doubles it.
void play_music0(App& app);
void play_music1(App& app);

}  // namespace pebbleward
