// The four host screens: their choosers, voices, pages and ways out.

#include <gmock/gmock.h>

#include "tracing_fixture.h"

namespace {

using testing::ElementsAre;

// One expected button: x and y are its centre in content units, as for a grid cell, and id is the
// string that find looks up.
struct ButtonCase {
    const char* screen;
    std::vector<std::string> taps;  // the page to show first
    const char* id;
    float x, y, width, height;
    const char* image;
};

// The cases take cells near the ends of each grid, where a wrong step, offset or column count
// shows. Letters run five to a row, 60 units apart both ways, so 26 opens row 6 at x 45 and y 90 +
// 5 * 60 = 390. Digits count from 0, three to a row, which puts 9 at the start of row 4.
TEST_F(TracingTest, ChooserButtonsSitWhereTheGridsPutThem) {
    const ButtonCase cases[] = {
        {"scr_letter_level", {}, "1", 45, 90, 50, 52, "images/cap_alphabet/1.png"},
        {"scr_letter_level", {}, "5", 285, 90, 50, 52, "images/cap_alphabet/5.png"},
        {"scr_letter_level", {}, "25", 285, 330, 50, 52, "images/cap_alphabet/25.png"},
        {"scr_letter_level", {}, "26", 45, 390, 50, 52, "images/cap_alphabet/26.png"},
        {"scr_sml_alphabet", {}, "26", 45, 390, 50, 52, "images/sml_alphabet/26.png"},
        {"scr_roma_number", {}, "0", 65, 130, 90, 90, "images/number/0.png"},
        {"scr_roma_number", {}, "8", 255, 330, 90, 90, "images/number/8.png"},
        {"scr_roma_number", {}, "9", 65, 430, 90, 90, "images/number/9.png"},
        {"scr_chinese", {}, "1", 65, 110, 70, 70, "images/chinese/number/fill/1.png"},
        {"scr_chinese", {}, "9", 235, 270, 70, 70, "images/chinese/number/fill/9.png"},
        {"scr_chinese", {}, "10", 65, 350, 70, 70, "images/chinese/number/fill/10.png"},
        {"scr_chinese", {}, "btn_right", 260, 380, 60, 54, "images/button/btn_right.png"},
        {"scr_chinese", {"btn_right"}, "1", 45, 110, 70, 70, "images/chinese/words/fill/1.png"},
        {"scr_chinese", {"btn_right"}, "16", 270, 350, 70, 70, "images/chinese/words/fill/16.png"},
        {"scr_chinese", {"btn_right"}, "btn_left", 60, 415, 60, 54, "images/button/btn_left.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.id);
        // A fresh runtime and app for each case, so a page turned in one doesn't carry over into
        // the next.
        start();
        open(c.screen);
        for (const auto& t : c.taps) tap(t);
        // Both Chinese pages have a button with id 1. find looks only at visible objects, so it
        // gives the one on the page shown.
        auto button = std::dynamic_pointer_cast<engine::ImageButton>(find(c.id));
        // A missing button, or an object of another type, ends the whole test here, because the
        // checks below dereference the pointer.
        ASSERT_TRUE(button);
        EXPECT_EQ(button->file(), c.image);
        EXPECT_FLOAT_EQ(button->x, c.x);
        EXPECT_FLOAT_EQ(button->y, c.y);
        EXPECT_FLOAT_EQ(button->width(), c.width);
        EXPECT_FLOAT_EQ(button->height(), c.height);
    }
    // This still runs on the last case's runtime, going from the Chinese screen to the letters.
    // Only visible buttons count towards the 27.
    open("scr_letter_level");
    EXPECT_EQ(all<engine::ImageButton>().size(), 27u);  // 26 letters and the home button
}

struct VoiceCase {
    const char* screen;
    const char* id;
    const char* button;
    std::vector<std::string> sounds;  // what it says, the second 1000 ms after the first
};

TEST_F(TracingTest, VoiceButtonsSayTheCharacterWithoutATapSound) {
    const VoiceCase cases[] = {
        {"scr_letter_level", "7", "chn", {"soundmp3/m/m_girff.mp3"}},
        {"scr_sml_alphabet", "14", "chn", {"soundmp3/m/m_nest.mp3"}},
        {"scr_letter_level", "20", "chn", {"soundmp3/m/m_tortise.mp3"}},
        {"scr_sml_alphabet", "7", "hk", {"soundmp3/c/giraffe.mp3"}},
        {"scr_letter_level", "14", "hk", {"soundmp3/c/nest.mp3"}},
        {"scr_sml_alphabet", "20", "hk", {"soundmp3/c/tortoise.mp3"}},
        {"scr_letter_level", "26", "eng", {"soundmp3/e/z.mp3", "soundmp3/apple_to_zebra/z.mp3"}},
        {"scr_roma_number", "0", "eng", {"soundmp3/e/0.mp3"}},
        {"scr_roma_number", "9", "hk", {"soundmp3/c/9.mp3"}},
        {"scr_chinese", "10", "chn", {"soundmp3/m/10.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.id + " " + c.button);
        start();
        open(c.screen);
        tap(c.id);
        // Read once the board is open, so that soundsSince leaves out whatever played before the
        // voice button was pressed.
        const double pressed = rt->nowMs();
        tap(c.button);
        // Long enough for a second sound due 1000 ms after the first.
        runFrames(*rt, 1100);
        // The whole list must match in order, so a tap sound from the voice button would fail as
        // an extra entry.
        EXPECT_EQ(soundsSince(pressed), c.sounds);
    }
}

// Each press keeps its own delayed word. Presses at about 0 and 300 ms say the letter at once and
// owe a word at about 1000 and 1300 ms; the board closes soon after the second press, so its tap
// sound falls between the letters and the words.
TEST_F(TracingTest, EngPressedTwiceWithinASecondOverlapsAndOutlivesTheBoard) {
    open("scr_letter_level");
    tap("1");
    const double began = rt->nowMs();
    tap("eng");
    runFrames(*rt, 300);
    tap("eng");
    tap("btn_back");  // the delayed word still comes
    // Counted from just after the second press, so it also covers that press's word, due 1000 ms
    // after it.
    runFrames(*rt, 1200);
    EXPECT_THAT(soundsSince(began), ElementsAre("soundmp3/e/a.mp3", "soundmp3/e/a.mp3", "sound/tapsound.mp3",
                                                "soundmp3/apple_to_zebra/a.mp3", "soundmp3/apple_to_zebra/a.mp3"));
}

TEST_F(TracingTest, LetterScreenOpensABoardAndLeavesForThePracticeChooser) {
    open("scr_letter_level");
    tap("3");
    EXPECT_FALSE(find("btn_home")) << "the chooser, home button included, is hidden under a board";
    EXPECT_TRUE(find("eng"));
    EXPECT_EQ(images("images/cap_alphabet/alphabet/c.png").size(), 1u);
    tap("btn_back");
    // Channel 1 is the music that start() set looping. Closing the board must leave it neither
    // stopped nor paused.
    EXPECT_TRUE(rt->audio().isPlaying(1) && !rt->audio().isPaused(1));

    tap("btn_home");
    runFrames(*rt, 200);
    EXPECT_EQ(rt->scenes().currentName(), "scene_play");
    // Leaving must remove the scene, not just hide it, so that the next visit builds it anew.
    EXPECT_FALSE(rt->scenes().exists("scr_letter_level"));
    // all(false) takes in hidden objects and begins with the app layer itself, so an emptied
    // screen gives 1, not 0.
    EXPECT_TRUE(all(false).size() == 1u) << "only the app layer itself is left";
    EXPECT_EQ(soundsSince(0).back(), "sound/tapsound.mp3");
}

// Goes through a board from each page in turn, since the way back depends on the page that was
// showing. The arrow on show tells which page it is: btn_right on the numbers, btn_left on the
// words.
TEST_F(TracingTest, ChineseScreenPagesAndReturnsToThePageItCameFrom) {
    open("scr_chinese");
    EXPECT_TRUE(find("btn_right"));
    tap("btn_right");
    EXPECT_FALSE(find("btn_right"));
    EXPECT_TRUE(find("btn_left"));
    EXPECT_EQ(images("images/chinese/words/fill/16.png").size(), 1u);

    tap("16");  // a word board: no voice buttons
    EXPECT_FALSE(find("eng"));
    EXPECT_FALSE(find("btn_left"));
    EXPECT_TRUE(rt->audio().isPaused(1));
    tap("btn_back");
    EXPECT_TRUE(find("btn_left"));

    tap("btn_left");
    // The word page has its own buttons with number ids, so this relies on the number page being
    // the visible one again.
    tap("4");
    EXPECT_TRUE(find("eng"));
    tap("btn_back");
    EXPECT_TRUE(find("btn_right"));
    EXPECT_FALSE(rt->audio().isPaused(1));
}

TEST_F(TracingTest, ChineseHomeButtonAnswersBeneathABoardAndClosesIt) {
    open("scr_chinese");
    tap("btn_right");
    tap("2");
    // Touches the place instead of looking up an id, because the point is which object answers
    // there while a board lies on top. On the default 320 x 480 content it is (160, 450).
    tapAt({app->W / 2, app->H - 30});
    runFrames(*rt, 300);
    EXPECT_EQ(rt->scenes().currentName(), "scene_play");
    EXPECT_FALSE(rt->audio().isPaused(1));
    EXPECT_TRUE(all(false).size() == 1u);

    open("scr_chinese");  // a new visit starts on the number page
    EXPECT_TRUE(find("btn_right"));
    EXPECT_FALSE(find("btn_left"));
}

// A board whose points can't be had opens without markers, says why in one
// log line, and the rest of the screen works.
TEST_F(TracingTest, MissingOrBadStrokePointsOpenABoardWithoutMarkers) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto resources = std::filesystem::temp_directory_path() / ("pw-tracing-points-" + std::to_string(getpid()));
    std::filesystem::remove_all(resources);
    std::filesystem::create_directories(resources);
    // Cut off in the middle of an object, so the file exists but doesn't parse. No
    // roma_number.json is written at all, which gives the "not found" case. Each temporary stream
    // closes at the end of its statement, so the files are complete before start() uses the
    // folder.
    std::ofstream(resources / "cap_alphabet.json") << "{\"1\": [{\"x\": 1, ";
    // Id 1 is sound, 2 has text for a coordinate, 3 is left out, 4 is an empty list, and 5 has a
    // point at x 5000 on a screen 320 wide.
    std::ofstream(resources / "sml_alphabet.json") << R"({"1": [{"x": 100, "y": 100}], "2": [{"x": "a", "y": 1}],
        "4": [], "5": [{"x": 100, "y": 100}, {"x": 5000, "y": 100}]})";
    struct Case {
        const char* screen;
        const char* id;
        const char* logged;
    } cases[] = {
        {"scr_letter_level", "1", "stroke points can't be decoded: \"cap_alphabet.json\""},
        {"scr_roma_number", "0", "stroke points not found: \"roma_number.json\""},
        {"scr_sml_alphabet", "2", "no stroke points for id 2 in \"sml_alphabet.json\""},
        {"scr_sml_alphabet", "3", "no stroke points for id 3 in \"sml_alphabet.json\""},
        {"scr_sml_alphabet", "4", "the stroke points for id 4 in \"sml_alphabet.json\" are empty"},
        {"scr_sml_alphabet", "5", "stroke points off the screen: the board opens without markers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The new runtime also brings a new trace, so the log lines gathered below belong to this
        // case alone.
        start({320, 480}, resources);
        open(c.screen);
        tap(c.id);
        EXPECT_TRUE(markers().empty());
        EXPECT_TRUE(find("btn_back"));
        std::vector<std::string> logged;
        for (const auto& e : events("log"))
            if (e["text"].get<std::string>().find("stroke points") != std::string::npos) logged.push_back(e["text"]);
        // Exactly one line about stroke points is allowed: a second message for the same fault
        // fails just as silence does.
        EXPECT_THAT(logged, ElementsAre(c.logged));
    }
    // Carries on from the last case, closing the board of id 5. Id 1 in the same file still gets
    // its single marker, so bad entries don't spoil the good ones beside them.
    tap("btn_back");
    tap("1");
    EXPECT_EQ(markers().size(), 1u);
    std::filesystem::remove_all(resources);
}

}  // namespace
