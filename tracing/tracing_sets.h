#pragma once
// The five sets of characters the tracing screens offer: each one's name (its
// stroke-point file without ".json", and its key in the progress file) and
// the ids of its chooser buttons.

#include <string>

namespace pebbleward {

struct TracingSet {
    const char* name;
    int first, last;

    std::string pointsFile() const { return std::string(name) + ".json"; }
    int size() const { return last - first + 1; }
};

inline constexpr TracingSet kCapitalLetters{"cap_alphabet", 1, 26};
inline constexpr TracingSet kSmallLetters{"sml_alphabet", 1, 26};
inline constexpr TracingSet kDigits{"roma_number", 0, 9};
inline constexpr TracingSet kChineseNumbers{"chn_number", 1, 10};
inline constexpr TracingSet kChineseWords{"chn_words", 1, 16};

}  // namespace pebbleward
