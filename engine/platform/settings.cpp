/*
 * Keeps settings as text in one map and converts them only when they are read. Each source writes
 * over the keys it has, so the order of the load calls decides which wins. A value that can't be
 * understood gives the caller's fallback, just as a missing one does.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/platform/flat_json.h"
#include "engine/platform/regular_file.h"

namespace engine {

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::string problem;
    const auto text = readGivenFile(path, problem);
    if (!text) {
        error = "cannot read settings file " + path + ": " + problem;
        return false;
    }
    // Parses straight into values_, which a failed parse leaves as it was.
    if (!parseFlatObject(*text, values_, problem)) {
        error = "settings file " + path + ": " + problem;
        return false;
    }
    return true;
}

void Settings::loadEnvironment(const std::string& prefix, const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        std::string name = prefix;
        // With prefix "APP_", the key "fps" is looked up as APP_FPS. The cast matters because
        // toupper is undefined for negative values.
        for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* value = std::getenv(name.c_str())) set(key, value);
    }
}

std::optional<std::string> Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    return get(key).value_or(fallback);
}

double Settings::number(const std::string& key, double fallback) const {
    const auto v = get(key);
    if (!v) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    // The whole text must be a number: "60" gives 60, "60fps" the fallback.
    return end != v->c_str() && *end == '\0' ? d : fallback;
}

bool Settings::flag(const std::string& key, bool fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    // Lowers a copy, so the stored value keeps its case.
    std::transform(v->begin(), v->end(), v->begin(), [](unsigned char c) { return std::tolower(c); });
    if (*v == "1" || *v == "true" || *v == "on" || *v == "yes") return true;
    if (*v == "0" || *v == "false" || *v == "off" || *v == "no") return false;
    return fallback;
}

}  // namespace engine
