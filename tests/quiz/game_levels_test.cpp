// Each level's screen shows what its configuration gives it.

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace {

// Opens the levels one after another and compares the screen with a table of expected values. A
// question level is checked in the order of play: the background on opening, the clock, picture
// and question text once play begins, and the answer text after an answer. The labelling board has
// its own test, since it shows frames and labels in place of questions and buttons.
struct LevelShows {
    int level;
    const char* background;
    const char* time;
    const char* pictures;  // empty: a text-only level
    bool texts;            // the question text, and the answer text once answered
};

class LevelScreens : public QuizTest {
protected:
    bool backgroundShows(const std::string& file) const {
        // Looks exactly two levels deep, at the direct children of each layer, so an image nested
        // in a further group would not be found.
        for (const auto& layer : rt->appLayer().children())
            for (const auto& obj : std::dynamic_pointer_cast<engine::Group>(layer)->children())
                if (auto img = std::dynamic_pointer_cast<engine::Image>(obj); img && img->file() == file) return true;
        return false;
    }
};

TEST_F(LevelScreens, EveryQuestionLevelShowsItsBackgroundClockPictureAndTexts) {
    // Level 3 is left out because it is the labelling board, tested below.
    const LevelShows cases[] = {
        {1, "images/bg_1.jpg", "30", "images/level1/", false},
        {2, "images/bg_farm.jpg", "45", "images/level2/", true},
        {4, "images/bg_forest.jpg", "45", "images/level4/", true},
        {5, "images/bg_stadium.jpg", "45", "images/level5/", false},
        {6, "images/bg_fashion.jpg", "30", "", true},
        {7, "images/bg_sea.jpg", "30", "images/level7/", false},
        {8, "images/bg_level5.jpg", "30", "images/level8/", false},
        {9, "images/bg_farm.jpg", "30", "images/level9/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start();
        open(c.level);
        EXPECT_EQ(app->select_level, c.level);
        EXPECT_TRUE(backgroundShows(c.background));
        untilPlay();
        EXPECT_EQ(text("game_time_text"), c.time);
        const std::string pictures = c.pictures;
        EXPECT_EQ(picture().empty(), pictures.empty());
        // rfind with position 0 can match only at the start, so 0 means the picture's path begins
        // with the level's folder. An empty prefix matches any path, so for a text-only level the
        // check above is the one that counts.
        EXPECT_EQ(picture().rfind(pictures, 0), 0u);
        EXPECT_EQ(shown("question_text"), c.texts);
        for (const char* id : {"c1_label", "c2_label", "c3_label"}) EXPECT_FALSE(text(id).empty());
        // The answer text is expected only after an answer, so this has to come before the next
        // check.
        answer(true);
        EXPECT_EQ(shown("answer_text"), c.texts);
        EXPECT_TRUE(events("log").empty()) << "every file it showed was there";
    }
}

TEST_F(LevelScreens, TheLabellingBoardShowsItsPictureFramesAndLabelsAtHome) {
    open(3);
    EXPECT_TRUE(backgroundShows("images/level3/bodyparts.png"));
    EXPECT_EQ(text("game_time_text"), "45");
    for (int n = 1; n <= 14; ++n) {
        EXPECT_TRUE(shown("frame_" + std::to_string(n)));
        auto label = find("label_" + std::to_string(n));
        ASSERT_TRUE(label);
        EXPECT_FLOAT_EQ(label->x, 30);
        // Label 1 rests at y 110 and label 14 at 370, 20 apart.
        EXPECT_FLOAT_EQ(label->y, 20.0f * n + 90);
    }
    EXPECT_FALSE(find("c1")) << "no answer buttons";
    // Waits until play has begun, when a question level would already show its picture.
    untilPlay();
    EXPECT_TRUE(picture().empty()) << "and no questions";
    EXPECT_TRUE(events("log").empty());
}

}  // namespace
