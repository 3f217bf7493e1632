#pragma once
// The app's start: the loading steps, then, 200 ms later, the deferred start
// that picks the language, asks for the banner, runs the player bootstrap
// and opens the main menu. What the first screens don't show waits until the
// first frame is on the screen, so that the window shows as soon as it can.

namespace pebbleward {

struct App;

// Runs once, when the runtime exists, every screen is registered and
// FXLibrary is filled.
void startApp(App& app);

}  // namespace pebbleward
