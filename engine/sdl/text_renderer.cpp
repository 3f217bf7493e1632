/*
 * Draws a line of text into a texture, using a fallback font for characters the main one lacks.
 * The text is split into runs of one font each, every run is drawn to its own surface, and compose
 * joins them on a common baseline. Fonts stay open, by file and pixel size, until the renderer is
 * destroyed.
 */
#include "engine/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/sdl_color.h"
#include "engine/sdl/utf8_runs.h"

namespace engine::sdl {

TextRenderer::TextRenderer(std::shared_ptr<RenderTarget> target, float pixelsPerUnit, const Folders& folders,
                           Trace& trace)
    : target_(std::move(target)), pixelsPerUnit_(pixelsPerUnit), folders_(folders), logOnce_(trace) {
    if (TTF_Init() != 0) trace.log(std::string("cannot start font rendering: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    // Fonts that failed to open are kept as null, and the others must be closed before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    // TTF_Init and TTF_Quit count, so other users of SDL_ttf keep theirs.
    TTF_Quit();
}

TTF_Font* TextRenderer::font(const std::filesystem::path& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) logOnce_(file.string(), "cannot open font \"" + file.string() + "\": " + TTF_GetError());
    // A failure is stored too, so a broken font isn't opened again for each text. The log key is
    // the file alone: other sizes of it add no message.
    fonts_[key] = f;
    return f;
}

std::shared_ptr<SdlTexture> TextRenderer::render(const TextStyle& style, const std::string& text) {
    if (text.empty()) return nullptr;
    // Size 12 at 1.5 pixels per unit opens the font at 18; tiny sizes that round to 0 use 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.size * pixelsPerUnit_)));
    if (!table_) table_.emplace(folders_, logOnce_);
    TTF_Font* primary = font(table_->fileFor(style.font), pixelSize);
    if (!primary) return nullptr;
    TTF_Font* fallback = table_->fallback() ? font(*table_->fallback(), pixelSize) : nullptr;
    TTF_Font* const faces[] = {primary, fallback};

    // A character stays in the current run when its font has it, so spaces
    // and punctuation between Chinese characters don't split the line.
    const auto fontFor = [&](char32_t cp, int current) {
        if (current >= 0 && TTF_GlyphIsProvided32(faces[current], cp)) return current;
        // A character that neither font has goes to the primary, index 0, which draws its
        // missing-glyph sign.
        if (TTF_GlyphIsProvided32(primary, cp) || !fallback) return 0;
        return TTF_GlyphIsProvided32(fallback, cp) ? 1 : 0;
    };
    const auto runs = splitRuns(text, fontFor);

    int ascent = 0;
    // The tallest ascent sets the baseline. With ascents of 20 and 26, the first font's runs start
    // 6 pixels down and the second's at 0.
    for (const auto& run : runs) ascent = std::max(ascent, TTF_FontAscent(faces[run.font]));
    const SDL_Color color = toSdl(style.color);
    std::vector<PlacedRun> placed;
    for (const auto& run : runs) {
        TTF_Font* f = faces[run.font];
        const std::string part = text.substr(run.begin, run.end - run.begin);
        // A run without width (a zero-width joiner alone) gives no surface: nothing to draw.
        if (SurfacePtr surface{TTF_RenderUTF8_Blended(f, part.c_str(), color)})
            placed.push_back({std::move(surface), ascent - TTF_FontAscent(f)});
    }
    if (placed.empty()) return nullptr;
    // A single run is already the whole line, so it skips the copy.
    SurfacePtr line = placed.size() == 1 ? std::move(placed.front().surface) : compose(placed);
    return line ? SdlTexture::fromSurface(target_, line.get(), pixelsPerUnit_) : nullptr;
}

SurfacePtr TextRenderer::compose(const std::vector<PlacedRun>& runs) const {
    int width = 0, height = 0;
    for (const auto& run : runs) {
        width += run.surface->w;
        // A run moved down for the baseline reaches y + h, which can exceed the tallest surface.
        height = std::max(height, run.y + run.surface->h);
    }
    SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!line) return nullptr;
    SDL_FillRect(line.get(), nullptr, SDL_MapRGBA(line->format, 0, 0, 0, 0));
    int x = 0;
    for (const auto& run : runs) {
        // Runs sit side by side: copy their pixels, alpha included, rather than blend them.
        SDL_SetSurfaceBlendMode(run.surface.get(), SDL_BLENDMODE_NONE);
        SDL_Rect at{x, run.y, run.surface->w, run.surface->h};
        SDL_BlitSurface(run.surface.get(), nullptr, line.get(), &at);
        // Advances by the surface's width, since SDL_BlitSurface may rewrite `at` with the clipped
        // rectangle.
        x += run.surface->w;
    }
    return line;
}

}  // namespace engine::sdl
