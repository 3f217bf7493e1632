#pragma once
// The player's own photo: the JPEG id + ".jpg" in the documents folder, shown
// on the profile screen and uploaded to the ranking service under the same
// name. A photo taken before the player has an id is "0.jpg" until the
// registration answer brings the id. Until the service has taken it, the
// record says so (kPhotoPendingKey), so that a photo taken offline goes up
// at a later start instead of never.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/http.h"

namespace pebbleward {

struct App;

std::string photoFile(int64_t id);

// Renames "0.jpg" to the name of the id the player now has (replacing a
// photo there), so the photo taken before registration stays the player's.
void adoptPendingPhoto(App& app);

// Uploads `jpeg`, read from the photo file of player `id`, with the
// player's token; `done` hears the answer for as long as the app runs.
bool uploadBinary(App& app, int64_t id, const std::string& jpeg, engine::HttpDone done);

inline constexpr const char* kPhotoPendingKey = "photo_pending";

// A new photo is kept: marked in "playerinfo.json" as still to be sent.
void markPhotoPending(App& app);

// Uploads the photo when one waits for the service and the player has an
// id; prints "upload complete!" (then calls `sent`) or "upload failed!".
// The mark goes once the service took the photo that is still the player's.
void sendPendingPhoto(App& app, std::function<void()> sent = {});

}  // namespace pebbleward
