/*
 * Checks the data the quiz levels play from: question files, voices, label words, the level seed,
 * the score font and the pictures. The QuestionFile tests run once for each row of kLevels, whose
 * flags decide which fields a record must have. Pictures are measured by loading them, with a zero
 * size standing for a failed load. ASSERT guards whatever later lines read, while EXPECT lets one
 * run report several faults.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "asset_files.h"
#include "quiz/voice_file.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;

std::string lower(std::string s) {
    // Goes through unsigned char because tolower is undefined for negative values, which the bytes
    // of non-ASCII text can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The default of 0 by 0 means the image did not load. The equality operator is what lets EXPECT_EQ
// compare two sizes.
struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

Size image_size(const std::string& rel) {
    // The surface is freed on return. For a failed load the pointer is null and unique_ptr skips
    // the deleter.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(IMG_Load((asset_files::root() / rel).string().c_str()),
                                                               SDL_FreeSurface);
    return s ? Size{s->w, s->h} : Size{};
}

std::string variant(const std::string& rel, int scale) {
    const auto dot = rel.rfind('.');
    return rel.substr(0, dot) + "@" + std::to_string(scale) + "x" + rel.substr(dot);
}

// A level's question file, as the game reads it.
struct QuizLevel {
    int number;
    size_t per_game;  // questions asked in one game
    bool texts;       // shows question and answer texts
    bool pictures;
};

// Level 3 has no row because its words come from level_3_labels.json, which has its own test
// below.
const QuizLevel kLevels[] = {
    {1, 18, false, true}, {2, 15, true, true},  {4, 24, true, true},  {5, 16, false, true},
    {6, 16, true, false}, {7, 10, false, true}, {8, 14, false, true}, {9, 13, true, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuizLevel. It makes a failure print "level 4" instead of the raw bytes of the struct.
void PrintTo(const QuizLevel& level, std::ostream* os) {
    *os << "level " << level.number;
}

class QuestionFile : public testing::TestWithParam<QuizLevel> {};

TEST_P(QuestionFile, EveryRecordCanBePlayed) {
    const auto level = GetParam();
    const auto file = "level_" + std::to_string(level.number) + ".json";
    const json records = asset_files::read_json(file);
    // The size and the indexing below only mean something for an array.
    ASSERT_TRUE(records.is_array()) << file;
    // Six spare records at least, so that games differ.
    EXPECT_GE(records.size(), level.per_game + 6) << file;

    // Records are counted from 1 in the trace, so index 0 is reported as "record 1".
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        SCOPED_TRACE(file + " record " + std::to_string(i + 1));
        ASSERT_TRUE(r.is_object());
        std::set<std::string> choices;
        for (const char* id : {"c1", "c2", "c3"}) {
            // Looks for the key before reading it, since operator[] on a const JSON object
            // requires the key to exist. The other fields are checked the same way.
            ASSERT_TRUE(r.contains(id) && r[id].is_string()) << id;
            EXPECT_FALSE(r[id].get<std::string>().empty()) << id;
            choices.insert(r[id].get<std::string>());
        }
        // The set drops equal words, so fewer than three means a repeat. The comparison is exact:
        // words that differ only in case count as different.
        EXPECT_EQ(choices.size(), 3u) << "two buttons with the same word";
        ASSERT_TRUE(r.contains("answer") && r["answer"].is_string());
        const auto answer = r["answer"].get<std::string>();
        // The answer is the id of a choice, not its word. It must be one of the three ids before
        // it can serve as a key on the next line.
        ASSERT_TRUE(answer == "c1" || answer == "c2" || answer == "c3") << answer;
        const auto right_word = r[answer].get<std::string>();

        if (level.pictures) {
            ASSERT_TRUE(r.contains("image") && r["image"].is_string());
            const auto image = r["image"].get<std::string>();
            const auto path = "images/level" + std::to_string(level.number) + "/" + image;
            EXPECT_EQ(image_size(path), (Size{250, 225})) << path;
            EXPECT_EQ(image_size(variant(path, 2)), (Size{500, 450})) << path;
            // Pictures are named after what they show, so the named picture
            // must be the right answer's word.
            auto shown = image.substr(0, image.rfind('.'));
            // "polar_bear.png" has become "polar_bear" and now turns into "polar bear", which must
            // equal the right word exactly, case included.
            std::replace(shown.begin(), shown.end(), '_', ' ');
            EXPECT_EQ(shown, right_word) << "the picture does not show the right answer";
        }
        if (level.texts) {
            for (const char* key : {"q", "answer_text"}) {
                ASSERT_TRUE(r.contains(key) && r[key].is_string()) << key;
                EXPECT_FALSE(r[key].get<std::string>().empty()) << key;
            }
            // Both sides are put in lower case, so "Cat" is found in "It is a cat." even though
            // the sentence writes it differently.
            EXPECT_NE(lower(r["answer_text"].get<std::string>()).find(lower(right_word)), std::string::npos)
                << "answer text '" << r["answer_text"] << "' does not name the right answer '" << right_word << "'";
        }
    }
}

// A child who cannot read hears every text a question shows; the game finds
// each voice by the text alone.
TEST_P(QuestionFile, EveryTextIsVoiced) {
    const auto file = "level_" + std::to_string(GetParam().number) + ".json";
    for (const auto& record : asset_files::read_json(file))
        for (const char* key : {"c1", "c2", "c3", "q", "answer_text"})
            if (record.contains(key)) {
                // The path comes from the app's own voiceFile, so the test holds no second copy of
                // the naming rule. Keys a record lacks are skipped here; whether they must be
                // present is checked by the test above.
                const auto voice = pebbleward::voiceFile(record[key].get<std::string>());
                EXPECT_TRUE(fs::is_regular_file(asset_files::root() / voice))
                    << file << ": " << record[key] << ", " << voice;
            }
}

// Names each run after its level, as in "level_4". GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, QuestionFile, testing::ValuesIn(kLevels),
                         [](const auto& info) { return "level_" + std::to_string(info.param.number); });

// Level 3 reads a label's word from this file when the label is picked up.
TEST(LabelWords, OneVoicedWordForEachOfTheFourteenLabels) {
    const json words = asset_files::read_json("level_3_labels.json");
    ASSERT_TRUE(words.is_array());
    // The count matches the fourteen pictures images/level3/1.png to 14.png that the image test
    // below asks for.
    ASSERT_EQ(words.size(), 14u);
    for (const auto& word : words) {
        ASSERT_TRUE(word.is_string() && !word.get<std::string>().empty());
        const auto voice = pebbleward::voiceFile(word.get<std::string>());
        EXPECT_TRUE(fs::is_regular_file(asset_files::root() / voice)) << word << ", " << voice;
    }
}

TEST(LevelsSeed, NineRecordsWithOnlyTheFirstLevelOpen) {
    const json levels = asset_files::read_json("levels.json");
    ASSERT_TRUE(levels.is_array());
    ASSERT_EQ(levels.size(), 9u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& r = levels[i];
        SCOPED_TRACE("record " + std::to_string(i + 1));
        ASSERT_TRUE(r.contains("complete") && r["complete"].is_boolean());
        // True for the first record and false for the other eight.
        EXPECT_EQ(r["complete"].get<bool>(), i == 0);
        for (const char* key : {"highscore", "score", "star"}) {
            ASSERT_TRUE(r.contains(key) && r[key].is_number()) << key;
            // Read as double, so 0 and 0.0 both pass.
            EXPECT_EQ(r[key].get<double>(), 0) << key;
        }
    }
}

TEST(ScoreFont, GlyphDataCoversTheCharacterOrderInsideTheImage) {
    const std::string order = "0123456789ABCDEFGHIJKLMNOPQRSTU\u2039VWXYZ'*@():,$.!-%+?;#/_";
    const json font = asset_files::read_json("font_SmokyGlass_Medium_Gold.json");
    EXPECT_EQ(font["characters"].get<std::string>(), order);
    EXPECT_EQ(font["image"].get<std::string>(), "font_SmokyGlass_Medium_Gold.png");
    const auto png = image_size("font_SmokyGlass_Medium_Gold.png");
    // Without this, two images that both fail to load would pass the next check, as 0 by 0 doubled
    // is still 0 by 0.
    ASSERT_GT(png.w, 0);
    EXPECT_EQ(image_size("font_SmokyGlass_Medium_Gold@2x.png"), (Size{png.w * 2, png.h * 2}));

    const auto& glyphs = font["glyphs"];
    // Together with the walk at the end, which finds each of the 55 characters, this count proves
    // that there are no extra glyphs.
    EXPECT_EQ(glyphs.size(), 55u);
    const int line = font["line_height"].get<int>();
    for (const auto& [ch, g] : glyphs.items()) {
        SCOPED_TRACE("glyph " + ch);
        const int x = g["x"], y = g["y"], w = g["w"], h = g["h"];
        // The whole rectangle must lie inside the plain image. A glyph 20 wide at x 100 needs an
        // image at least 120 wide.
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && x + w <= png.w && y + h <= png.h);
        EXPECT_EQ(h, line);
        EXPECT_GT(g["advance"].get<int>(), 0);
    }
    // Walk the order as UTF-8: the one special glyph (U+2039) takes three bytes.
    for (size_t i = 0; i < order.size();) {
        // A byte below 0x80 is a whole ASCII character. Any other lead byte is taken as the start
        // of a three-byte one, so adding a character of another length to the order means changing
        // this line.
        const size_t len = (static_cast<unsigned char>(order[i]) < 0x80) ? 1 : 3;
        EXPECT_TRUE(glyphs.contains(order.substr(i, len))) << order.substr(i, len);
        i += len;
    }
}

// Images the quiz screens show at a fixed size: the plain file is drawn at that
// size, "@2x" at twice it, and backgrounds also "@4x".
struct Sized {
    std::string file;
    Size size;
    bool background;
};

TEST(QuizImages, DrawnAtTheSizeTheyAreShown) {
    std::vector<Sized> images = {
        {"images/bg_star.jpg", {380, 570}, true},     {"images/bg_title.png", {240, 77}, false},
        {"images/lock.png", {45, 66}, false},         {"images/timer_img.png", {44, 59}, false},
        {"images/score_img.png", {86, 35}, false},    {"images/life_img.png", {86, 35}, false},
        {"images/red_light.png", {250, 54}, false},   {"images/yellow_light.png", {250, 54}, false},
        {"images/green_light.png", {250, 54}, false}, {"images/small_clown.png", {13, 17}, false},
        {"images/level_up.png", {112, 33}, false},    {"images/level3/bodyparts.png", {180, 300}, false},
        {"images/level3/frame.png", {50, 20}, false}, {"images/rocket.png", {80, 75}, false},
        {"images/jetBurst.png", {32, 8}, false},      {"images/jetSmoke.png", {32, 32}, false},
    };
    for (const char* look : {"", "_ovr"})
        images.push_back({std::string("images/button/btn_speaker") + look + ".png", {50, 50}, false});
    // These are also checked at four times the size: 320 by 480 becomes 1280 by 1920 in the "@4x"
    // file.
    for (const char* bg : {"bg_1", "bg_farm", "bg_forest", "bg_stadium", "bg_fashion", "bg_sea", "bg_level5"})
        images.push_back({std::string("images/") + bg + ".jpg", {320, 480}, true});
    for (int i = 1; i <= 9; ++i) images.push_back({"images/level_" + std::to_string(i) + ".png", {130, 164}, false});
    for (int i = 1; i <= 14; ++i) images.push_back({"images/level3/" + std::to_string(i) + ".png", {45, 15}, false});

    // A missing file measures 0 by 0 and so fails the size check; no separate test for existence
    // is needed.
    for (const auto& [file, size, background] : images) {
        EXPECT_EQ(image_size(file), size) << file;
        EXPECT_EQ(image_size(variant(file, 2)), (Size{size.w * 2, size.h * 2})) << file;
        if (background) {
            EXPECT_EQ(image_size(variant(file, 4)), (Size{size.w * 4, size.h * 4})) << file;
        }
    }
}

}  // namespace
