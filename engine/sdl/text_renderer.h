#pragma once
// One-line texts as textures, rendered at the screen's pixel density so they
// are crisp on every screen. Characters the face lacks are drawn with the
// table's fallback font on the same baseline.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/font_table.h"
#include "engine/sdl/log_once.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_texture.h"

namespace engine {
class Folders;
}

namespace engine::sdl {

class TextRenderer {
public:
    TextRenderer(std::shared_ptr<RenderTarget> target, float pixelsPerUnit, const Folders& folders, Trace& trace);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Null for an empty text or when no font can be opened (logged once).
    std::shared_ptr<SdlTexture> render(const TextStyle& style, const std::string& text);

private:
    struct PlacedRun {
        SurfacePtr surface;
        int y;
    };
    // Opened once per file and pixel size; null (logged once) when it can't be.
    TTF_Font* font(const std::filesystem::path& file, int pixelSize);
    SurfacePtr compose(const std::vector<PlacedRun>& runs) const;

    std::shared_ptr<RenderTarget> target_;
    float pixelsPerUnit_;
    const Folders& folders_;
    LogOnce logOnce_;
    // Read with the first text, so a screen without texts never looks for fonts.
    std::optional<FontTable> table_;
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts_;
};

}  // namespace engine::sdl
