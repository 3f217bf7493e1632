#pragma once
// The last leaderboard list the service sent, kept in "ranking_data.json" in
// the documents folder, so that the board has something to show without the
// service.

#include <nlohmann/json.hpp>

namespace pebbleward {

struct App;

inline constexpr const char* kRankingFile = "ranking_data.json";

// The kept list; an empty one when there is none yet, or when the file holds
// no list (which is logged).
nlohmann::json keptRankingList(App& app);

void keepRankingList(App& app, const nlohmann::json& list);

}  // namespace pebbleward
