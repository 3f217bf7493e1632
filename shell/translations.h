#pragma once
// The interface words, by key and by interface language ("en", "zh-Hant",
// "zh-Hans"). Built once by start-up and only read afterwards.

#include <map>
#include <optional>
#include <string>

namespace pebbleward {

class Translations {
public:
    // The app's whole table.
    static Translations load();

    // The text of key in lang; nothing when the table has no entry for them.
    // Each language is looked up on its own: none falls back to another.
    std::optional<std::string> text(const std::string& key, const std::string& lang) const;

private:
    std::map<std::string, std::map<std::string, std::string>> table_;
};

}  // namespace pebbleward
