#pragma once
// What the profile screen's form shows and saves: the app-wide player values,
// filled from the player record once a visit, changed as the child types,
// and saved into "playerinfo.json" and to the ranking service.

#include <optional>
#include <string>

namespace pebbleward {

struct App;

// A record that is registered, or whose profile the child saved, gives the
// name, country, city, age and gender (the device's name and locale country
// in place of empty texts) and, when registered, the id. Otherwise the
// device's name and locale country, gender "M" and age 5.
void fillProfileForm(App& app);

// The age an age field's text gives: a whole number below 100; nothing for
// anything else, which leaves the age as it was.
std::optional<int> ageFromField(const std::string& text);

// Stores the profile in the first record (marked as saved by the child, and
// left as registered or not as it was) and writes "playerinfo.json"; then,
// once the player has an id (registering first when it has none), sends the
// save request with the values of now. Its answer prints "Network error!" or
// opens the "Saved!" window, whatever screen shows by then.
void saveProfile(App& app);

// The "Saved!" window.
void alter_confirm(App& app);

}  // namespace pebbleward
