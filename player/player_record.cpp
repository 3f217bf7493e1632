/*
 * Moves the player record between its JSON text, `app.playerinfo` and the app-wide values.
 * decodePlayerinfo accepts text only in the expected shape; restorePlayer then copies fields out,
 * treating a missing or mistyped one as no value instead of throwing. In the other direction
 * callers edit the object that firstRecord returns, and the edit stays in memory until
 * savePlayerinfo is called.
 */
#include "player/player_record.h"

#include <charconv>
#include <limits>

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

std::optional<std::string> textField(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Ages and ids are kept as numbers; anything else, or a number beyond what the app holds, is no value.
template <class Int>
std::optional<Int> wholeField(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number()) return std::nullopt;
    // The range is tested on the double before any cast, because converting an out-of-range double
    // to an integer is undefined. The negated test turns NaN away as well.
    const double value = found->get<double>();
    // The upper bound is exclusive because the int64_t maximum rounds up to 2^63 as a double,
    // which the type can't hold. For int this makes 2147483647 itself no value.
    if (!(value >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          value < static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    // An integer is read again from the JSON, since a double is exact only up to 2^53 and a larger
    // id would lose digits.
    return found->is_number_integer() ? found->get<Int>() : static_cast<Int>(value);
}

}  // namespace

std::optional<nlohmann::json> decodePlayerinfo(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // The `false` turns exceptions off: broken JSON comes back as a discarded value, which the
    // next test catches.
    auto decoded = nlohmann::json::parse(*text, nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array() || decoded.empty() || !decoded[0].is_object())
        return std::nullopt;
    return decoded;
}

bool isRegistered(const nlohmann::json& record) {
    const auto found = record.find("connected");
    // Any other kind of value counts as well, even the number 0, since JSON numbers never equal a
    // boolean.
    return found != record.end() && !found->is_null() && *found != false;
}

bool holdsSavedProfile(const nlohmann::json& record) {
    const auto found = record.find(kProfileSavedKey);
    return found != record.end() && *found == true;
}

void restorePlayer(App& app, const nlohmann::json& record) {
    app.playername = textField(record, "playername");
    app.country = textField(record, "country");
    app.city = textField(record, "city");
    if (auto age = wholeField<int>(record, "age")) app.age = *age;
    if (auto gender = textField(record, "gender")) app.gender = *gender;
    // 0 is the id for which urlToSend refuses writes, so an unreadable id can't lead to a write
    // for another player.
    app.mysql_player_id = wholeField<int64_t>(record, "mysql_player_id").value_or(0);
    app.playerid = app.mysql_player_id;
}

// The reference points into `playerinfo`, so it must not be used after that value is replaced or
// its array grows.
nlohmann::json& firstRecord(App& app) {
    if (!app.playerinfo.is_array() || app.playerinfo.empty() || !app.playerinfo[0].is_object())
        app.playerinfo = nlohmann::json::array({nlohmann::json::object()});
    return app.playerinfo[0];
}

// Repeats firstRecord's shape test because that one would create a record, which a const App
// doesn't allow.
std::string playerToken(const App& app) {
    if (!app.playerinfo.is_array() || app.playerinfo.empty() || !app.playerinfo[0].is_object()) return "";
    return textField(app.playerinfo[0], "token").value_or("");
}

void savePlayerinfo(App& app) {
    save_jsonFile(app.rt.folders(), app.playerinfo, kPlayerFile, engine::Folder::Documents);
}

std::optional<int64_t> readPlayerId(std::string_view answer) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!answer.empty() && space(answer.front())) answer.remove_prefix(1);
    while (!answer.empty() && space(answer.back())) answer.remove_suffix(1);
    // Asking for a digit first turns "-5" away before from_chars, which would accept the minus.
    if (answer.empty() || answer.front() < '0' || answer.front() > '9') return std::nullopt;
    int64_t id = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), id);
    // "42 ok" stops short of the end, a number too large sets `error`, and "0" fails the last
    // test.
    if (error != std::errc() || end != answer.data() + answer.size() || id < 1) return std::nullopt;
    return id;
}

}  // namespace pebbleward
