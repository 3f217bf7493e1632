/*
 * Builds fonts from glyph data and an image, and hands them out by name. registerFont reads the
 * data file, has readGlyphs check it and turn it into a table, and only then stores a new font, so
 * a refusal leaves the map as it was. setCharacterOffset and font look names up in that same map,
 * and a failed call logs a line to the trace.
 */
#include "engine/effects/bitmap_fonts.h"

#include <variant>

#include <nlohmann/json.hpp>

#include "engine/common/trace.h"
#include "engine/common/utf8.h"
#include "engine/platform/folders.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

struct GlyphTable {
    float lineHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Must pass before number() reads the same key: operator[] on a const json object has no defined
// result for a missing key.
bool isNumber(const nlohmann::json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_number();
}

float number(const nlohmann::json& object, const char* key) {
    return object[key].get<float>();
}

// The glyphs of the data, keyed by what the caller says each one shows; an
// error message when the data doesn't hold them.
std::variant<GlyphTable, std::string> readGlyphs(const std::string& text, const std::u32string& shown) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // line tests first.
    const auto data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !isNumber(data, "line_height") || !data.contains("characters") ||
        !data["characters"].is_string() || !data.contains("glyphs") || !data["glyphs"].is_object())
        return std::string("not glyph data");
    const std::string order = data["characters"].get<std::string>();
    const std::u32string inData = codePoints(order);
    // Both sides count code points, not bytes, and must agree, since the loop below pairs
    // inData[i] with shown[i].
    if (inData.size() != shown.size())
        return "it has " + std::to_string(inData.size()) + " glyphs, not " + std::to_string(shown.size());

    GlyphTable table{number(data, "line_height"), {}};
    const auto& rects = data["glyphs"];
    for (size_t i = 0, byte = 0; i < inData.size(); ++i) {
        // decodeUtf8 moves byte past one character, so the slice is that character's own UTF-8
        // text, the key in the glyphs object. In "aé", a is bytes 0 to 1 and é is 1 to 3.
        const size_t begin = byte;
        decodeUtf8(order, byte);
        const std::string key = order.substr(begin, byte - begin);
        const auto it = rects.find(key);
        if (it == rects.end() || !isNumber(*it, "x") || !isNumber(*it, "y") || !isNumber(*it, "w") ||
            !isNumber(*it, "h") || !isNumber(*it, "advance"))
            return "no rectangle for \"" + key + "\"";
        const TextureRegion source{number(*it, "x"), number(*it, "y"), number(*it, "w"), number(*it, "h")};
        // A character repeated in shown keeps its last rectangle. offsetY stays 0 until
        // setCharacterOffset changes it.
        table.glyphs[shown[i]] = Glyph{source, number(*it, "advance")};
    }
    return table;
}

}  // namespace

BitmapFonts::BitmapFonts(Graphics& graphics, const Folders& folders, Trace& trace)
    : graphics_(graphics), folders_(folders), trace_(trace) {}

bool BitmapFonts::registerFont(const std::string& name, const BitmapFontSpec& spec) {
    const auto refuse = [&](const std::string& why) {
        trace_.log("cannot register bitmap font \"" + name + "\" from \"" + spec.glyphData + "\": " + why);
        return false;
    };
    const auto text = folders_.read(Folder::Resource, spec.glyphData);
    if (!text) return refuse("no such file");
    auto read = readGlyphs(*text, codePoints(spec.characters));
    if (auto* why = std::get_if<std::string>(&read)) return refuse(*why);
    auto& table = std::get<GlyphTable>(read);
    fonts_[name] = std::make_shared<BitmapFont>(name, graphics_.image(spec.image), table.lineHeight, spec.spaceWidth,
                                                std::move(table.glyphs));
    return true;
}

bool BitmapFonts::setCharacterOffset(const std::string& fontName, std::string_view character, float offset) {
    const auto it = fonts_.find(fontName);
    const std::u32string c = codePoints(character);
    // Changes the glyph in the shared font. A BitmapText already laid out keeps its computed
    // centres and takes the offset up at its next layOut.
    if (it != fonts_.end() && c.size() == 1 && it->second->setOffsetY(c[0], offset)) return true;
    trace_.log("cannot move \"" + std::string(character) + "\" of bitmap font \"" + fontName +
               "\": no such font or character");
    return false;
}

std::shared_ptr<const BitmapFont> BitmapFonts::font(const std::string& name) const {
    const auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    trace_.log("no bitmap font \"" + name + "\"");
    return nullptr;
}

}  // namespace engine
