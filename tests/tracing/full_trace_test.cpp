// One character of each stroke-point file traced to its end through the
// real screens, on two content sizes: the markers sit on the shipped points
// moved with the character image, and the reveal runs once.

#include <gmock/gmock.h>

#include <algorithm>

#include "tracing_fixture.h"

namespace engine {
// Lives in namespace engine because GoogleTest finds PrintTo through the argument's own namespace;
// a size then shows as 320x480 in failure messages instead of raw bytes.
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
}  // namespace engine

namespace {

struct TraceCase {
    const char* screen;
    // Tapped in order; the last entry must be the character's own button, since the test looks for
    // it again once the board has closed.
    std::vector<std::string> taps;  // the buttons that lead to the character
    const char* pointsFile;
    int id;
    // Added to each shipped y before the shift for the content size; it differs from set to set.
    float markerOffsetY;
    const char* outline;
    const char* filled;
    const char* picture;
    std::vector<std::string> voiceNow;  // said with the success sound
    std::string voiceLater;             // said 1000 ms later
};

// Test names and failure messages show the case by its character.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.pointsFile << " #" << c.id;
}

// An empty voiceLater skips the check of the delayed voice, and an empty voiceNow leaves the
// success sound alone at the reveal, as for the words.
const TraceCase kCases[] = {
    {"scr_letter_level",
     {"1"},
     "cap_alphabet.json",
     1,
     40,
     "images/cap_alphabet/alphabet/a.png",
     "images/cap_alphabet/fill/a.png",
     "images/letter_image/a.jpg",
     {"soundmp3/e/a.mp3"},
     "soundmp3/apple_to_zebra/a.mp3"},
    {"scr_sml_alphabet",
     {"7"},
     "sml_alphabet.json",
     7,
     40,
     "images/sml_alphabet/alphabet/g.png",
     "images/sml_alphabet/fill/g.png",
     "images/letter_image/g.jpg",
     {"soundmp3/e/g.mp3"},
     "soundmp3/apple_to_zebra/g.mp3"},
    {"scr_roma_number",
     {"0"},
     "roma_number.json",
     0,
     40,
     "images/number/roma/0.png",
     "images/number/fill/0.png",
     "images/number/desc/0.png",
     {"soundmp3/e/0.mp3"},
     ""},
    {"scr_chinese",
     {"10"},
     "chn_number.json",
     10,
     -20,
     "images/chinese/number/word/10.png",
     "images/chinese/number/fill/10.png",
     "images/number/desc/10.png",
     {"soundmp3/e/10.mp3"},
     ""},
    {"scr_chinese",
     {"btn_right", "5"},
     "chn_words.json",
     5,
     0,
     "images/chinese/words/5.png",
     "images/chinese/words/fill/5.png",
     "images/chinese/words/desc/5.png",
     {},
     ""},
};

class FullTracing : public TracingTest, public ::testing::WithParamInterface<std::tuple<TraceCase, engine::Size>> {};

// The start call comes first because W and H depend on the size under test.
TEST_P(FullTracing, MarkersOnTheShippedPointsThenOneReveal) {
    const auto& [c, size] = GetParam();
    start(size);
    const float W = app->W, H = app->H;
    open(c.screen);
    for (const auto& id : c.taps) tap(id);

    // Exactly one outline must show, and the ASSERT stops the test before outline[0] is read from
    // an empty list.
    const auto outline = images(c.outline);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_FLOAT_EQ(outline[0]->x, W / 2);
    EXPECT_FLOAT_EQ(outline[0]->y, H / 2 - 40);

    // Where the character image moved from its place on 320 x 480, the markers moved too.
    std::vector<engine::Point> path;
    // At 320 x 480 both size terms are zero. At 320 x 570 the y term is 285 - 240 = 45, so a point
    // with offset 40 moves down 85 and one with offset -20 moves down 25.
    for (const auto& p : shippedPoints(c.pointsFile, c.id))
        path.push_back({p.x + W / 2 - 160, p.y + c.markerOffsetY + H / 2 - 240});
    const auto shown = markers();
    // Equal counts are required here because the loop indexes both lists together.
    ASSERT_EQ(shown.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(shown[i]->value, static_cast<int>(i) + 1);
        EXPECT_NEAR(shown[i]->x, path[i].x, 0.01) << i;
        EXPECT_NEAR(shown[i]->y, path[i].y, 0.01) << i;
    }
    EXPECT_EQ(shown.front()->file(), "images/star.png");
    EXPECT_EQ(shown.back()->file(), "images/arrow.png");

    // Taken after the opening taps, so that soundsSince leaves out whatever they played.
    const double began = rt->nowMs();
    slide(path);
    EXPECT_TRUE(markers().empty());
    std::vector<std::string> atReveal = {"sound/good.mp3"};
    atReveal.insert(atReveal.end(), c.voiceNow.begin(), c.voiceNow.end());
    EXPECT_EQ(soundsSince(began), atReveal);
    // The reveal's sounds are the newest in the whole log, so counting back by their number finds
    // the success sound: with 5 logged and 2 expected, index 3. The delayed voice is timed from
    // it, so this must be read before more frames run.
    const double revealed = events("sound").at(events("sound").size() - atReveal.size())["t"];

    // Runs beyond the 1000 ms voice, so the later checks see the finished picture and the full
    // list of sounds.
    runFrames(*rt, 1600);
    const auto picture = images(c.picture), filled = images(c.filled);
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_FLOAT_EQ(picture[0]->x, W / 2);
    EXPECT_FLOAT_EQ(picture[0]->y, H - 80);
    EXPECT_FLOAT_EQ(filled[0]->alpha, 1);
    EXPECT_EQ(images("images/photoframe.png").size(), 1u);

    if (!c.voiceLater.empty()) {
        atReveal.push_back(c.voiceLater);
        const auto last = events("sound").back();
        // One frame of slack, as time here advances in whole frames.
        EXPECT_NEAR(last["t"].get<double>() - revealed, 1000, rt->frameMs());
    }
    EXPECT_EQ(soundsSince(began), atReveal);  // the success sound once: nothing passed after the reveal

    tap("btn_back");  // still answers after the reveal
    EXPECT_TRUE(find(c.taps.back()));
    EXPECT_FALSE(rt->audio().isPaused(1));
}

// Five cases by two sizes give ten tests. The height alone tells the sizes apart in the names,
// which must be unique, so a further size of an existing height would need its width in the name
// too.
INSTANTIATE_TEST_SUITE_P(EachSetOnTwoSizes, FullTracing,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(engine::Size{320, 480}, engine::Size{320, 570})),
                         [](const auto& info) {
                             const TraceCase& c = std::get<0>(info.param);
                             std::string name = std::string(c.pointsFile) + "_" + std::to_string(c.id) + "_" +
                                                std::to_string(std::get<1>(info.param).height);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so cap_alphabet.json_1 becomes cap_alphabet_json_1.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
