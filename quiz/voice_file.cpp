/*
 * Builds a voice's path from the text alone, without looking for the file. A plain text only has
 * its spaces swapped; any other becomes a slug, with a hash of the untouched text to tell apart
 * texts whose slugs agree.
 */
#include "quiz/voice_file.h"

#include <cstdint>
#include <cstdio>

namespace pebbleward {

namespace {

constexpr std::string_view kFolder = "soundmp3/quiz/";
constexpr size_t kMaxSlug = 40;

bool plainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isPlain(std::string_view text) {
    if (text.empty() || text.size() > kMaxSlug) return false;
    // In "a  b" the second space fails, because a space stands before it.
    for (size_t i = 0; i < text.size(); ++i) {
        // A space only between two plain characters.
        const bool space = text[i] == ' ' && i > 0 && i + 1 < text.size() && text[i - 1] != ' ';
        if (!plainChar(text[i]) && !space) return false;
    }
    return true;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string slug(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const char l = lower(c);
        if (plainChar(l))
            out += l;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    // The cut can leave an underscore at the end, so the trimming comes after it.
    if (out.size() > kMaxSlug) out.resize(kMaxSlug);
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

uint32_t fnv1a(std::string_view text) {
    uint32_t h = 0x811C9DC5u;
    for (const char c : text) {
        // Without the cast, a signed char would sign-extend bytes from 0x80 up and change the
        // hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x01000193u;
    }
    return h;
}

}  // namespace

std::string voiceFile(std::string_view text) {
    std::string name;
    if (isPlain(text)) {
        name = text;
        for (char& c : name)
            if (c == ' ') c = '_';
    } else {
        char digest[9];
        std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(fnv1a(text)));
        const std::string plainPart = slug(text);
        // A text such as "?!" leaves no slug and is named by its digest alone.
        name = plainPart.empty() ? digest : plainPart + "-" + digest;
    }
    return std::string(kFolder) + name + ".mp3";
}

}  // namespace pebbleward
