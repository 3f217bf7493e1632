#pragma once
// English short names of ISO 3166-1 alpha-2 codes, from Debian's iso-codes
// data (PEBBLEWARD_ISO_3166_JSON), read once on first use.

#include <string>
#include <string_view>

namespace ranking {

// "United States" for "US"; empty text for a code the data doesn't know, or
// for every code when the data can't be read.
const std::string& countryName(std::string_view code);

}  // namespace ranking
