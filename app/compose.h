#pragma once
// Puts the subsystems together before start-up: every screen registered by
// name, the quiz's particle definitions handed to start-up as FXLibrary and
// the player bootstrap as `player`.

namespace pebbleward {

struct App;

void composeApp(App& app);

}  // namespace pebbleward
