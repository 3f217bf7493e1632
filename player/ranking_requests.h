#pragma once
// Every request of the ranking service as text, from its values: the keys in
// the wire's order, each "key=value", joined by "&", never percent-escaped.
// `playername` and `country` go to "write/player_insert.php" as standard,
// padded Base64; every other value plain. The writes (profile, totals,
// photo) carry the player's secret as one more key, `token`, after the
// wire's own: the service refuses writes without it. The delete request is
// the service's own addition to the wire: "write/player_delete.php" with the
// id and the token.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pebbleward {

struct ServiceRequest {
    const char* name = "";  // for log lines: "register", "report totals", ...
    std::string method;     // "GET" or "POST"
    std::string target;     // the path under the base address, with its query
    std::string body;       // POST only
    // The player id a write names; nullopt for requests that write nothing.
    std::optional<int64_t> writesFor;
};

// Standard Base64 ("+", "/", "=" padding).
std::string base64(std::string_view bytes);

ServiceRequest registerRequest(const std::string& playername, const std::string& country, int age,
                               const std::string& gender, const std::string& os);
ServiceRequest saveProfileRequest(const std::string& playername, const std::string& country, int age,
                                  const std::string& gender, int64_t id, int withphoto, const std::string& token);
ServiceRequest reportTotalsRequest(int64_t total_score, int64_t level_reached, int64_t id, const std::string& token);
// The JPEG's bytes, uploaded as id + ".jpg".
ServiceRequest uploadPhotoRequest(std::string_view jpeg, int64_t id, const std::string& token);
ServiceRequest photoRequest(int64_t id);
// Deletes the player, its totals and its photo on the service for good.
ServiceRequest deletePlayerRequest(int64_t id, const std::string& token);

// The four lists, named after their paths: everyone, and the age groups of
// "ranking0", "ranking6" and "ranking12".
enum class Leaderboard { All, Ages0, Ages6, Ages12 };
ServiceRequest leaderboardRequest(Leaderboard board);
ServiceRequest countryLeaderboardRequest(const std::string& country);
// The path goes by age: below 7 the "0" one, below 13 the "6" one, else "12".
ServiceRequest ownPositionRequest(int age, int64_t playerid);

// The base address and the target as one url; a base without its final "/" gets one.
std::string serviceUrl(const std::string& base, const std::string& target);

}  // namespace pebbleward
