#pragma once
// UTF-8 text as code points, for everything that draws one glyph a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at text[i]; advances i past it. An invalid or cut
// off sequence gives U+FFFD and advances one byte, so decoding always ends.
inline char32_t decodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacementCharacter;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) >> 6) != 0x2) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

inline std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out.push_back(decodeUtf8(text, i));
    return out;
}

// Where the last character of text begins, counting as decoding does (an
// invalid byte is a character of its own); text.size() for an empty text.
inline size_t lastCharacterStart(std::string_view text) {
    size_t start = text.size();
    for (size_t i = 0; i < text.size();) {
        start = i;
        decodeUtf8(text, i);
    }
    return start;
}

// The longest start of text of at most maxBytes that ends where a character
// ends (counting as decoding does), so a cut never splits a character.
inline std::string_view utf8Prefix(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        decodeUtf8(text, i);
        if (i > maxBytes) break;
        end = i;
    }
    return text.substr(0, end);
}

}  // namespace engine
