#pragma once
// Splits UTF-8 text into runs that one font draws, so a Latin face and a
// Chinese fallback can share a line.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct TextRun {
    size_t begin, end;  // byte range of the text
    int font;
};

// `fontFor(codepoint, currentFont)` picks the font of each character (-1 as
// the current font at the start). Invalid bytes count as U+FFFD.
std::vector<TextRun> splitRuns(std::string_view text, const std::function<int(char32_t, int)>& fontFor);

}  // namespace engine::sdl
