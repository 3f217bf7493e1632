/*
 * Lays a string out as centred lines of font glyphs and draws each glyph as a sprite. layOut turns
 * the text into a list of placed glyphs and the object's size; it runs at construction and after a
 * changed text, and resets every pose. setGlyphPose alters one entry, and drawSelf combines rest
 * centre and pose on each draw, with no new layout.
 */
#include "engine/effects/bitmap_text.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/common/utf8.h"

namespace engine {

namespace {

struct Line {
    std::u32string characters;
    float width = 0;
};

}  // namespace

BitmapText::BitmapText(std::shared_ptr<const BitmapFont> font, std::string text, float spacing)
    : font_(std::move(font)), text_(std::move(text)), spacing_(spacing) {
    layOut();
}

void BitmapText::describe(nlohmann::json& out) const {
    out["text"] = text_;
    out["font"] = font_ ? font_->name() : "";
}

void BitmapText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layOut();
}

void BitmapText::setGlyphPose(size_t index, const GlyphPose& pose) {
    if (index < glyphs_.size()) glyphs_[index].pose = pose;
}

void BitmapText::layOut() {
    glyphs_.clear();
    width_ = height_ = 0;
    if (!font_) return;
    const BitmapFont& font = *font_;
    // How far the pen moves for one character: a space, a glyph, or nothing.
    const auto advance = [&](char32_t c) -> std::optional<float> {
        if (c == U' ') return font.spaceWidth();
        if (const Glyph* g = font.glyph(c)) return g->advance;
        return std::nullopt;
    };

    // Starting with one line gives an empty text the height of one line; a trailing newline
    // likewise counts as a further, empty line.
    std::vector<Line> lines(1);
    for (char32_t c : codePoints(text_)) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        const auto step = advance(c);
        if (!step) continue;
        Line& line = lines.back();
        // Spacing goes only between kept characters: two with advance 10 and spacing 2 make 10 +
        // 12 = 22.
        line.width += *step + (line.characters.empty() ? 0 : spacing_);
        line.characters.push_back(c);
    }
    for (const Line& line : lines) width_ = std::max(width_, line.width);
    height_ = font.lineHeight() * static_cast<float>(lines.size());

    float top = -height_ / 2;
    for (const Line& line : lines) {
        float pen = -line.width / 2;
        for (char32_t c : line.characters) {
            // The pointer kept leads into the font's map: font_ holds the font alive, and
            // unordered_map elements don't move.
            if (const Glyph* g = font.glyph(c))
                glyphs_.push_back(
                    {g, {pen + g->source.width / 2, top + g->offsetY + g->source.height / 2}, GlyphPose{}});
            // advance has a value here, because characters without one were left out above. The
            // spacing added after a line's last character is not in line.width, and nothing is
            // placed after it.
            pen += *advance(c) + spacing_;
        }
        top += font.lineHeight();
    }
}

void BitmapText::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    if (!font_ || !font_->image()) return;
    const Point origin = anchorOffset();
    for (const Placed& p : glyphs_) {
        const GlyphPose& pose = p.pose;
        const Affine place = Affine::of(origin.x + p.centre.x + pose.dx, origin.y + p.centre.y + pose.dy, pose.rotation,
                                        pose.xScale, pose.yScale);
        canvas.drawSprite(*font_->image(), transform * place,
                          {.width = p.glyph->source.width,
                           .height = p.glyph->source.height,
                           .alpha = alpha,
                           .source = p.glyph->source});
    }
}

}  // namespace engine
