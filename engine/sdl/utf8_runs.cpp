#include "engine/sdl/utf8_runs.h"

namespace engine::sdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i]; advances i past it.
char32_t decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) >> 6) != 0x2) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

std::vector<TextRun> splitRuns(std::string_view text, const std::function<int(char32_t, int)>& fontFor) {
    std::vector<TextRun> runs;
    for (size_t i = 0; i < text.size();) {
        const size_t begin = i;
        const int font = fontFor(decode(text, i), runs.empty() ? -1 : runs.back().font);
        if (!runs.empty() && runs.back().font == font)
            runs.back().end = i;
        else
            runs.push_back({begin, i, font});
    }
    return runs;
}

}  // namespace engine::sdl
