#pragma once
// What a desktop has to be told: device facts, folders, the ranking service's
// address, ad units, the frame rate. Later sources override earlier ones:
// built-in defaults, the settings file (a JSON object), environment variables
// PEBBLEWARD_<KEY>, then --set KEY=VALUE.

#include <map>
#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    // Every key of a JSON object of single values (strings, numbers, true or
    // false); false with a reason when the file can't be read or decoded.
    bool loadFile(const std::string& path, std::string& error);
    // PEBBLEWARD_<KEY> (upper case) for each key named.
    void loadEnvironment(const std::initializer_list<const char*>& keys);

    std::optional<std::string> get(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key, double fallback) const;
    bool flag(const std::string& key, bool fallback) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
