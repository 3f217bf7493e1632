/*
 * Walks the text one character at a time and stretches the last run while the chosen font stays
 * the same.
 */
#include "engine/sdl/utf8_runs.h"

#include "engine/common/utf8.h"

namespace engine::sdl {

std::vector<TextRun> splitRuns(std::string_view text, const std::function<int(char32_t, int)>& fontFor) {
    std::vector<TextRun> runs;
    for (size_t i = 0; i < text.size();) {
        const size_t begin = i;
        // decodeUtf8 moves i past the character, so begin to i spans its bytes.
        const int font = fontFor(decodeUtf8(text, i), runs.empty() ? -1 : runs.back().font);
        if (!runs.empty() && runs.back().font == font)
            runs.back().end = i;
        else
            runs.push_back({begin, i, font});
    }
    return runs;
}

}  // namespace engine::sdl
