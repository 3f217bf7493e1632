#pragma once
// Helpers shared by the asset checks: where assets/ is and how to read it.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace asset_files {

inline std::filesystem::path root() {
    return PEBBLEWARD_ASSETS_DIR;
}

inline std::optional<std::string> read(const std::string& rel) {
    std::ifstream in(root() / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline nlohmann::json read_json(const std::string& rel) {
    auto text = read(rel);
    if (!text) throw std::runtime_error("missing " + rel);
    return nlohmann::json::parse(*text);
}

// Every file one generator module promises, from assets/manifest/<module>.txt.
inline std::vector<std::string> manifest(const std::string& module) {
    std::vector<std::string> files;
    std::istringstream lines(read("manifest/" + module + ".txt").value_or(""));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

}  // namespace asset_files
