#pragma once
// What a desktop has to be told: device facts, folders, the frame rate, and
// the app's own settings. Later sources override earlier ones: built-in
// defaults, the settings file (a JSON object), environment variables
// <PREFIX><KEY>, then --set KEY=VALUE.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    // Every key of a JSON object of single values (strings, numbers, true or
    // false); false with a reason when the file can't be read or decoded.
    bool loadFile(const std::string& path, std::string& error);
    // prefix + KEY (the key in upper case) for each key named.
    void loadEnvironment(const std::string& prefix, const std::vector<std::string>& keys);

    std::optional<std::string> get(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key, double fallback) const;
    bool flag(const std::string& key, bool fallback) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
