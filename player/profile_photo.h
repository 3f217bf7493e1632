#pragma once
// The player's own photo: the JPEG id + ".jpg" in the documents folder, shown
// on the profile screen and uploaded to the ranking service under the same
// name. A photo taken before the player has an id is "0.jpg" until the
// registration answer brings the id.

#include <cstdint>
#include <string>

#include "engine/net/http.h"

namespace pebbleward {

struct App;

std::string photoFile(int64_t id);

// Renames "0.jpg" to the name of the id the player now has (replacing a
// photo there), so the photo taken before registration stays the player's.
void adoptPendingPhoto(App& app);

// Uploads the photo of player `id` from the documents folder with the
// player's token; `done` hears the answer for as long as the app runs.
// Sends nothing, and answers false, when the file can't be read.
bool uploadBinary(App& app, int64_t id, engine::HttpDone done);

}  // namespace pebbleward
