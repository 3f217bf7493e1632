#pragma once
// A font drawn from one image: each character is a rectangle of it. Sizes
// are content units, those of the glyph data (the plain image's pixels), so
// every image variant ("@2x") shows the same layout, only sharper.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/canvas.h"

namespace engine {

class Texture;

struct Glyph {
    TextureRegion source;  // its rectangle of the image; also its size on screen
    float advance = 0;     // from its left edge to the next glyph's, before any spacing
    float offsetY = 0;     // positive moves it down from the top of its line
};

class BitmapFont {
public:
    BitmapFont(std::string name, std::shared_ptr<Texture> image, float lineHeight, float spaceWidth,
               std::unordered_map<char32_t, Glyph> glyphs)
        : name_(std::move(name)),
          image_(std::move(image)),
          lineHeight_(lineHeight),
          spaceWidth_(spaceWidth),
          glyphs_(std::move(glyphs)) {}

    const std::string& name() const { return name_; }
    // Null when the image can't be loaded: texts then take their room and show nothing.
    const Texture* image() const { return image_.get(); }
    float lineHeight() const { return lineHeight_; }
    float spaceWidth() const { return spaceWidth_; }
    // Null for a character the font lacks.
    const Glyph* glyph(char32_t c) const {
        const auto it = glyphs_.find(c);
        return it == glyphs_.end() ? nullptr : &it->second;
    }
    // False for a character the font lacks.
    bool setOffsetY(char32_t c, float offset) {
        const auto it = glyphs_.find(c);
        if (it == glyphs_.end()) return false;
        it->second.offsetY = offset;
        return true;
    }

private:
    std::string name_;
    std::shared_ptr<Texture> image_;
    float lineHeight_, spaceWidth_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
