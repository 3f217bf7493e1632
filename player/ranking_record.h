#pragma once
// One record of a leaderboard answer, read the way the board draws it. The
// list comes over the network: any field may be missing or of another kind
// than the wire says, and `id` and `country` name files and addresses, so
// those two are used only when they have the one safe shape.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pebbleward {

// How many bytes of a name a row shows.
inline constexpr size_t kShownNameBytes = 10;

// The field as the row shows it: text as it is, a number in decimal.
// Nothing for a record that is no object, a missing field, empty text,
// null, true or false, an array or an object.
std::optional<std::string> shownField(const nlohmann::json& record, const char* key);

// The player id that names the photo ("write/" + id + ".jpg", id + ".jpg"
// in the temporary folder): a whole number from 1 up, as a number or as
// digits only; nothing for anything else.
std::optional<int64_t> photoId(const nlohmann::json& record);

// `withphoto` reads as the number 1 (as a number or as text).
bool hasPhoto(const nlohmann::json& record);

// Two capital letters, the only shape of a country code that names a flag file.
bool isCountryCode(std::string_view code);

// The name cut to the longest start of at most kShownNameBytes that ends on
// a whole character.
std::string shortName(std::string_view name);

}  // namespace pebbleward
