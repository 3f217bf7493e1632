/*
 * Builds the ranking service's requests as plain data and sends nothing itself. A builder fills in
 * a name for the log, a method and a target relative to the base address, which serviceUrl puts in
 * front at sending time. Parameters pass through `joined` in the order given. Writes for an
 * existing player also set `writesFor`, by which urlToSend stops those for id 0; registerRequest
 * leaves it unset, since a player who registers has no id yet.
 */
#include "player/ranking_requests.h"

#include <initializer_list>
#include <utility>

namespace pebbleward {

namespace {

// One script takes registrations, profile saves and totals, told apart by `flag` 1, 2 and 3.
constexpr const char* kInsertPath = "write/player_insert.php";

using Keys = std::initializer_list<std::pair<const char*, std::string>>;

// "k1=v1&k2=v2...", values as they are.
std::string joined(Keys keys) {
    std::string out;
    for (const auto& [key, value] : keys) {
        // An empty `out` marks the first pair, so no '&' stands in front.
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += value;
    }
    return out;
}

std::string withQuery(const char* path, Keys keys) {
    return std::string(path) + "?" + joined(keys);
}

}  // namespace

std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as a sum because size() - 3 would wrap round to a huge number for fewer than three
    // bytes.
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte such as 0xFF would otherwise
        // spread its sign bits over its neighbours.
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        // The shift binds tighter than the mask, so each line picks six bits. "Man" is 0x4D616E,
        // which gives 19, 22, 5 and 46, or "TWFu".
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes are left; they take the high places with zeros below, and '=' fills the
    // group up to four. "M" gives "TQ==" and "Ma" gives "TWE=".
    if (const size_t left = bytes.size() - i; left > 0) {
        const uint32_t n =
            static_cast<uint8_t>(bytes[i]) << 16 | (left == 2 ? static_cast<uint8_t>(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += left == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Name and country are free text and go as base64, so a space or '&' in a name doesn't reach the
// query as such. `gender` and `os` go as they are.
ServiceRequest registerRequest(const std::string& playername, const std::string& country, int age,
                               const std::string& gender, const std::string& os) {
    return {.name = "register",
            .method = "GET",
            .target = withQuery(kInsertPath, {{"flag", "1"},
                                              {"playername", base64(playername)},
                                              {"country", base64(country)},
                                              {"age", std::to_string(age)},
                                              {"gender", gender},
                                              {"os", os}})};
}

// `id` stands both in the query and in `writesFor`; the two must agree, since the check before
// sending sees only the second.
ServiceRequest saveProfileRequest(const std::string& playername, const std::string& country, int age,
                                  const std::string& gender, int64_t id, int withphoto, const std::string& token) {
    return {.name = "save profile",
            .method = "GET",
            .target = withQuery(kInsertPath, {{"flag", "2"},
                                              {"playername", base64(playername)},
                                              {"country", base64(country)},
                                              {"age", std::to_string(age)},
                                              {"gender", gender},
                                              {"id", std::to_string(id)},
                                              {"withphoto", std::to_string(withphoto)},
                                              {"token", token}}),
            .writesFor = id};
}

ServiceRequest reportTotalsRequest(int64_t total_score, int64_t level_reached, int64_t id, const std::string& token) {
    return {.name = "report totals",
            .method = "GET",
            .target = withQuery(kInsertPath, {{"flag", "3"},
                                              {"total_score", std::to_string(total_score)},
                                              {"level_reached", std::to_string(level_reached)},
                                              {"id", std::to_string(id)},
                                              {"token", token}}),
            .writesFor = id};
}

// The picture travels as base64 text in the POST body, a third larger than the JPEG: 300,000 bytes
// become 400,000 characters. The file name follows the same pattern as photoRequest's target, so
// the two must change together.
ServiceRequest uploadPhotoRequest(std::string_view jpeg, int64_t id, const std::string& token) {
    return {.name = "upload photo",
            .method = "POST",
            .target = "write/playerimage.php",
            .body = joined(
                {{"image_file", base64(jpeg)}, {"image_filename", std::to_string(id) + ".jpg"}, {"token", token}}),
            .writesFor = id};
}

// Only reads, so `writesFor` stays unset and a player who isn't registered can still load the
// photos of others.
ServiceRequest photoRequest(int64_t id) {
    return {.name = "photo", .method = "GET", .target = "write/" + std::to_string(id) + ".jpg"};
}

ServiceRequest deletePlayerRequest(int64_t id, const std::string& token) {
    return {.name = "delete player",
            .method = "GET",
            .target = withQuery("write/player_delete.php", {{"id", std::to_string(id)}, {"token", token}}),
            .writesFor = id};
}

// Any value besides the three named ones gets the ranking_all list.
ServiceRequest leaderboardRequest(Leaderboard board) {
    const char* target = board == Leaderboard::Ages0    ? "write/ranking0.php?"
                         : board == Leaderboard::Ages6  ? "write/ranking6.php?"
                         : board == Leaderboard::Ages12 ? "write/ranking12.php?"
                                                        : "write/ranking_all.php?";
    return {.name = "leaderboard", .method = "GET", .target = target};
}

// The country goes in as it stands, unlike in the profile requests, so it has to be text that
// needs no escaping, such as a two-letter code.
ServiceRequest countryLeaderboardRequest(const std::string& country) {
    return {.name = "country leaderboard",
            .method = "GET",
            .target = withQuery("write/ranking_country.php", {{"country", country}})};
}

// The age chooses the script: 6 still goes to position0, 7 to 12 go to position6, and 13 is the
// first for position12.
ServiceRequest ownPositionRequest(int age, int64_t playerid) {
    const char* path = age < 7    ? "write/player_rank_position0.php"
                       : age < 13 ? "write/player_rank_position6.php"
                                  : "write/player_rank_position12.php";
    return {
        .name = "own position", .method = "GET", .target = withQuery(path, {{"playerid", std::to_string(playerid)}})};
}

// Adds a slash only where the base lacks one: "host" and "host/" both give "host/write/1.jpg" for
// the target "write/1.jpg". An empty base returns the target alone, a case urlToSend has already
// refused.
std::string serviceUrl(const std::string& base, const std::string& target) {
    if (base.empty() || base.back() == '/') return base + target;
    return base + "/" + target;
}

}  // namespace pebbleward
