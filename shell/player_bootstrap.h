#pragma once
// The player bootstrap that the deferred start runs once: it is to load or
// create the player record and register a new player without waiting for
// the answer. Until the player record exists it does nothing.

namespace pebbleward {

struct App;

void check_playerinfo(App& app);

}  // namespace pebbleward
