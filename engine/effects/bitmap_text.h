#pragma once
// A text in a bitmap font, as a display object: centred on its point (as
// anchors place it), one line per "\n", each line centred. It moves, turns,
// scales and fades like any other object, and each glyph can be moved from
// its place on its own (a per-glyph animation does that).
//
// Sizes are content units. Spaces take the font's space width; characters
// the font lacks take no room and show nothing. The text shares its font
// with the registry that made it.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/effects/bitmap_font.h"

namespace engine {

// Where one glyph is moved from its place in the line, about its centre.
struct GlyphPose {
    float dx = 0, dy = 0;
    float rotation = 0;  // degrees
    float xScale = 1, yScale = 1;
};

class BitmapText : public DisplayObject {
public:
    // `spacing` is added between neighbouring characters (negative draws them
    // closer). A null font shows nothing and takes no room.
    BitmapText(std::shared_ptr<const BitmapFont> font, std::string text, float spacing = 0);

    const char* kind() const override { return "bitmap_text"; }
    // text, font.
    void describe(nlohmann::json& out) const override;

    const std::string& text() const { return text_; }
    // Lays the text out again; every glyph goes back to its place.
    void setText(std::string text);
    void setSize(float, float) override {}  // a text is as large as its glyphs

    // The glyphs drawn, in reading order; spaces and missing characters have none.
    size_t glyphCount() const { return glyphs_.size(); }
    // Ignored for an index past the last glyph.
    void setGlyphPose(size_t index, const GlyphPose& pose);

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;

private:
    struct Placed {
        const Glyph* glyph;
        Point centre;  // at rest, from the text's centre
        GlyphPose pose;
    };
    void layOut();

    std::shared_ptr<const BitmapFont> font_;
    std::string text_;
    float spacing_;
    std::vector<Placed> glyphs_;
};

}  // namespace engine
