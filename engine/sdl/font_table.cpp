/*
 * Reads the font table once, at construction, into a default path, an optional fallback and a map
 * of faces. Bad entries are dropped one by one, so fileFor has a path to give for each name.
 */
#include "engine/sdl/font_table.h"

#include <nlohmann/json.hpp>

#include "engine/platform/folders.h"
#include "engine/sdl/log_once.h"

namespace engine::sdl {

namespace {

constexpr const char* kTable = "fonts/fonts.json";
// Debian's fonts-dejavu-core: readable Latin text while the shipped fonts are missing.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

FontTable::FontTable(const Folders& folders, LogOnce& log) : default_(kSystemFont) {
    const auto text = folders.read(Folder::Resource, kTable);
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // is_object test just as a missing file's null does.
    const auto table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!table.is_object() || !table.value("default", nlohmann::json()).is_string()) {
        log(kTable, std::string("no usable font table \"") + kTable + "\": using " + kSystemFont);
        return;
    }
    // A name that would leave the resource folder is ignored like an absent one.
    const auto shipped = [&](const nlohmann::json& file) -> std::optional<std::filesystem::path> {
        // An entry "title.ttf" resolves as "fonts/title.ttf"; a number or null counts as absent.
        if (!file.is_string()) return std::nullopt;
        return folders.resolve(Folder::Resource, "fonts/" + file.get<std::string>());
    };
    // If the name is refused, the system font set by the initializer remains the default.
    if (auto file = shipped(table["default"])) default_ = *file;
    if (table.contains("fallback")) fallback_ = shipped(table["fallback"]);
    if (auto faces = table.find("faces"); faces != table.end() && faces->is_object())
        for (const auto& [name, file] : faces->items())
            if (auto path = shipped(file)) faces_[name] = *path;
}

std::filesystem::path FontTable::fileFor(const std::string& name) const {
    const auto it = faces_.find(name);
    return it != faces_.end() ? it->second : default_;
}

}  // namespace engine::sdl
