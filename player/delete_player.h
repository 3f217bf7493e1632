#pragma once
// A parent's deletion of the player's data: on the ranking service first,
// then here, so that nothing is lost while the service still keeps it.

#include <functional>

namespace pebbleward {

struct App;

// Sends the service's delete request with the player's token. Once the
// service has deleted the player (or never knew it: no id and no
// registration on its way), removes the photo files, resets
// "playerinfo.json" to the shipped, unregistered record (the next start
// registers afresh) and sets the app-wide player values back to their start;
// `done(true)`. A request that fails, or a registration still on its way,
// keeps everything: "Network error!" for a failure, and `done(false)`.
void deletePlayer(App& app, std::function<void(bool deleted)> done);

}  // namespace pebbleward
