/*
 * Looks up country names in a map that the first call fills from a JSON file. If the file can't be
 * used, the map stays empty and lookups give empty text.
 */
#include "server/api/country_names.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

namespace ranking {
namespace {

std::map<std::string, std::string, std::less<>> loadNames() {
    std::map<std::string, std::string, std::less<>> names;
    std::ifstream in(PEBBLEWARD_ISO_3166_JSON);
    const auto data = nlohmann::json::parse(in, nullptr, false);
    // A file that can't be opened or parsed gives a discarded value instead of an exception.
    // contains() must come before [], which on a const object needs the key to exist.
    if (data.is_discarded() || !data.contains("3166-1") || !data["3166-1"].is_array()) {
        std::fprintf(stderr, "country names: cannot read %s; lists carry empty names\n", PEBBLEWARD_ISO_3166_JSON);
        return names;
    }
    for (const auto& entry : data["3166-1"]) {
        if (entry.contains("alpha_2") && entry.contains("name") && entry["alpha_2"].is_string() &&
            entry["name"].is_string())
            names.emplace(entry["alpha_2"].get<std::string>(), entry["name"].get<std::string>());
    }
    return names;
}

}  // namespace

const std::string& countryName(std::string_view code) {
    // Built once, read-only afterwards: safe from every thread.
    static const auto names = loadNames();
    // Static, because the function returns a reference.
    static const std::string none;
    const auto it = names.find(code);
    return it == names.end() ? none : it->second;
}

}  // namespace ranking
