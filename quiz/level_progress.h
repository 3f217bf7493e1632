#pragma once
// The quiz's progress: "levels.json" in the documents folder, one record a
// level (its position is the level number, from 1): `complete` (unlocked),
// `highscore`, `score` and `star`. The rules are pure functions over the
// records; the functions that take the App load, save and total them.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pebbleward {

struct App;

inline constexpr const char* kLevelsFile = "levels.json";
// Where a working copy that can't be read or decoded is kept.
inline constexpr const char* kDamagedLevelsFile = "levels.json.damaged";
// Records 1 to 9 always exist after loading; a file may hold more.
inline constexpr int kLevelCount = 9;

// ---- rules

// The records that a file's text holds, or nullopt when it is not a JSON
// array of objects whose four keys, where present, have their types
// (`complete` a boolean, the others numbers in the range of an int). A record
// lacking a key takes it from `seed`'s record at the same position (false or
// 0 beyond the seed); a file of fewer than nine records gets the rest from
// the seed. Every other key stays as it was read.
std::optional<nlohmann::json> decodeLevels(std::string_view text, const nlohmann::json& seed);

// A won game of level `select_level` with final score `finalScore`: the
// level's `highscore` rises to the score if it is higher, its `score` becomes
// the score, it stays unlocked; the next level, while its number is below
// `level_total`, is unlocked with zeroes unless it already was. A level
// without a record changes nothing.
void recordWin(nlohmann::json& level, int select_level, int finalScore, int level_total);

struct LevelTotals {
    int total_score = 0;    // the sum of every record's highscore
    int level_reached = 0;  // the number of the last unlocked record, 0 when none is
};
LevelTotals levelTotals(const nlohmann::json& level);

// Whether record `number` (from 1) exists and is unlocked.
bool isUnlocked(const nlohmann::json& level, int number);

// ---- with the app

// Seeds "levels.json" on first use, then decodes it into `app.level`. A
// working copy that can't be read or decoded is moved aside as
// "levels.json.damaged" (replacing an older one), with one log line, and the
// progress starts again from the shipped seed.
void loadLevels(App& app);

// Records a won game of `app.select_level` (see recordWin) and writes the
// whole table over "levels.json". A write that fails keeps the change in
// memory only, until the level map loads the file again.
void save_score_data(App& app, int finalScore);

// Sets `app.total_score` and `app.level_reached` from `app.level`.
void computeTotals(App& app);

}  // namespace pebbleward
