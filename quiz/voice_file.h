#pragma once
// Where the voice that reads a quiz text aloud is: one file a text under
// "soundmp3/quiz/", named from the text alone, so that the question files
// need no key for it. The asset generator names the files by the same rule.

#include <string>
#include <string_view>

namespace pebbleward {

// A plain text (lower-case letters a to z, digits and single spaces between
// them, at most 40 characters) is its own name with its spaces as underscores:
// "teddy bear" is "soundmp3/quiz/teddy_bear.mp3". Any other text keeps its
// plain part as a slug (lower-cased, each run of other characters one
// underscore, at most 40 characters) and adds the FNV-1a hash of its UTF-8
// bytes in 8 hex digits: "Who says moo?" is "soundmp3/quiz/who_says_moo-aad78b5d.mp3".
std::string voiceFile(std::string_view text);

}  // namespace pebbleward
