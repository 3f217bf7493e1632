#pragma once
// The player record: "playerinfo.json" in the documents folder, an array of
// records of which only the first is the player's. It is always rewritten
// whole from `playerinfo`, so further records and fields the app doesn't
// know (the service's `token`) are written back as they were read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pebbleward {

struct App;

inline constexpr const char* kPlayerFile = "playerinfo.json";

// The decoded file when it is an array whose first element is an object;
// nullopt for anything else (no file, not JSON, another shape).
std::optional<nlohmann::json> decodePlayerinfo(const std::optional<std::string>& text);

// `connected` is set and not false: the player was registered.
bool isRegistered(const nlohmann::json& record);

// Set by a save on the profile screen, registered or not yet: what the child
// saved wins over the device's defaults, and a registration answer that
// comes later keeps it.
inline constexpr const char* kProfileSavedKey = "profile_saved";
bool holdsSavedProfile(const nlohmann::json& record);

// A returning player: `playername`, `country`, `city`, `age` and `gender`
// into the app-wide values of the same names, `mysql_player_id` into both
// `mysql_player_id` and `playerid`. A name, country or city that is not text
// leaves the value unset; an age or gender of the wrong kind leaves the
// start value; an id that is not a whole number reads as 0.
void restorePlayer(App& app, const nlohmann::json& record);

// The player's own record, the first of `playerinfo`, made an empty one
// when `playerinfo` holds none.
nlohmann::json& firstRecord(App& app);

// The secret the service gave at registration, "" when there is none.
std::string playerToken(const App& app);

// Writes `playerinfo` whole to "playerinfo.json" in the documents folder.
void savePlayerinfo(App& app);

// The player id in a registration answer: a whole number of at least 1,
// spaces and line ends around it allowed; nullopt for anything else.
std::optional<int64_t> readPlayerId(std::string_view answer);

}  // namespace pebbleward
