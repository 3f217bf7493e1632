// The rule that names a quiz text's voice file, as the asset generator names
// them (the names below are the generator's own).

#include <gtest/gtest.h>

#include <string>

#include "quiz/voice_file.h"

namespace {

struct Named {
    const char* what;
    std::string text;
    std::string file;
};

TEST(VoiceFile, NamesEachTextAsTheGeneratorDoes) {
    const Named cases[] = {
        {"a plain word", "wood", "wood.mp3"},
        {"plain words and digits", "2 cats", "2_cats.mp3"},
        {"plain at the longest", std::string(40, 'x'), std::string(40, 'x') + ".mp3"},
        {"capitals and punctuation", "Who says moo?", "who_says_moo-aad78b5d.mp3"},
        {"differing only in case and punctuation", "Wood!", "wood-5787790b.mp3"},
        {"a hyphen", "T-shirt", "t_shirt-a8136946.mp3"},
        {"two spaces", "a  b", "a_b-babcb7aa.mp3"},
        {"a leading space", " sun", "sun-a6ad79d7.mp3"},
        {"too long to be plain", std::string(41, 'a'), std::string(40, 'a') + "-ec613944.mp3"},
        {"a letter beyond ASCII", "\u0130stanbul", "stanbul-93b79d90.mp3"},
        {"no ASCII at all", "\u82f9\u679c", "91036441.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(pebbleward::voiceFile(c.text), "soundmp3/quiz/" + c.file) << c.what;
}

}  // namespace
