#pragma once
// Which shipped file draws a font name. The table is "fonts/fonts.json" of
// the resource folder: {"default": file, "fallback": file for the glyphs the
// face lacks (Chinese), "faces": {name: file}}, files inside "fonts/".

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Folders;
}

namespace engine::sdl {

class LogOnce;

class FontTable {
public:
    // Without a readable table every name maps to a system sans-serif font.
    FontTable(const Folders& folders, LogOnce& log);

    // Unknown names use the default face.
    std::filesystem::path fileFor(const std::string& name) const;
    const std::optional<std::filesystem::path>& fallback() const { return fallback_; }

private:
    std::filesystem::path default_;
    std::optional<std::filesystem::path> fallback_;
    std::map<std::string, std::filesystem::path> faces_;
};

}  // namespace engine::sdl
