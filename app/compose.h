#pragma once
// Puts the subsystems together before start-up: every screen registered by
// name, and the quiz's particle definitions handed to start-up as FXLibrary.

namespace pebbleward {

struct App;

void composeApp(App& app);

}  // namespace pebbleward
