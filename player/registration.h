#pragma once
// The player bootstrap that the deferred start runs once, and the
// registration it sends for a player the service doesn't know yet.

#include <functional>
#include <string>

namespace engine {
struct HttpAnswer;
}

namespace pebbleward {

struct App;

// Seeds and reads "playerinfo.json" into `playerinfo`. A registered record
// restores the player; a record whose profile the child saved before any
// registration got through restores that profile, and `fn_save` registers
// it; otherwise the defaults come from the device (its name, its locale's
// country, gender "M", age 0) and `fn_save` registers them. Neither waits for
// the answer. A working copy that does not decode is set aside as
// "playerinfo.json.damaged" and the shipped one is used.
void check_playerinfo(App& app);

// Sends the registration request with the app-wide player values; while it
// is on its way, `registering` is set.
void fn_save(App& app);

// Runs `then` once the player has an id: at once when it has one, otherwise
// after the registration answer, sending a registration unless one is on its
// way. A registration that fails (or can't be sent) drops what waited: its
// failure was printed.
void whenRegistered(App& app, std::function<void()> then);

// The registration answer. A failure, or an answer that is not a player id,
// prints "Network error!" and stores nothing. Otherwise the id becomes
// `mysql_player_id`, "mysql_player_id:" and the id are printed, and the first
// record becomes connected with the id, the answer's token and the current
// name, country and gender with age 0, and is written. If the profile screen
// saved the record while the answer was on its way, only the id and the
// token are applied: what the child saved stays. A photo taken before the id
// takes its name; then what waited for the id runs.
void applyRegistrationAnswer(App& app, const engine::HttpAnswer& answer);

// The country code of a locale identifier: "TW" for "zh_TW", "US" for
// "en_US.UTF-8"; "" when it names none (two letters, or nothing).
std::string localeCountry(const std::string& locale);

}  // namespace pebbleward
