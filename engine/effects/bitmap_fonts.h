#pragma once
// Bitmap fonts by name, registered from glyph data and an image of the
// resource folder. The glyph data is JSON:
//   {"line_height": H, "characters": "<the glyphs in order>",
//    "glyphs": {"<character>": {"x", "y", "w", "h", "advance"}, ...}}
// A font is shared by the texts made with it; registering a name again
// replaces the font for texts made afterwards, and those made before keep
// theirs. Event thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/effects/bitmap_font.h"

namespace engine {

class Folders;
class Graphics;
class Trace;

struct BitmapFontSpec {
    std::string glyphData;  // a JSON file of the resource folder
    std::string image;      // an image file of the resource folder, with its variants
    // What the image shows, glyph by glyph in the data's order (UTF-8): the
    // data's rectangle number i draws characters[i].
    std::string characters;
    float spaceWidth = 0;
};

class BitmapFonts {
public:
    BitmapFonts(Graphics& graphics, const Folders& folders, Trace& trace);

    // False, with one log line, when the data can't be read or its glyphs
    // don't match `characters`; a font of that name registered before stays.
    bool registerFont(const std::string& name, const BitmapFontSpec& spec);
    // Moves one character (a UTF-8 character) down by `offset` (up when
    // negative) in texts made from now on. False, logged, for an unknown font
    // or a character it lacks.
    bool setCharacterOffset(const std::string& font, std::string_view character, float offset);
    // Null, with one log line, for a name never registered.
    std::shared_ptr<const BitmapFont> font(const std::string& name) const;

private:
    Graphics& graphics_;
    const Folders& folders_;
    Trace& trace_;
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts_;
};

}  // namespace engine
