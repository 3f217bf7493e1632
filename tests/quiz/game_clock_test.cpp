// The countdown, the clock and the way out while they run.

#include <gtest/gtest.h>

#include <utility>

#include "quiz_fixture.h"

namespace {

// Runs the level without giving an answer that counts and checks what happens by time alone: three
// lights, then the first question, then the clock down to 0 and the end of the game. The tests
// step the runtime frame by frame and compare times to within a frame. The countdown is measured
// from shownAt, the clock from the first question. The last test leaves in mid-countdown and in
// mid-play and expects silence afterwards.
class GameClock : public QuizTest {};

TEST_F(GameClock, TheLightsComeASecondApartAndTheFirstQuestionASecondAfterGreen) {
    open(1);
    const std::pair<double, const char*> lit[] = {{1000, "red_light"}, {2000, "yellow_light"}, {3000, "green_light"}};
    for (const auto& [at, light] : lit) {
        // Stops one frame short of the light's time, and the two frames below then cross it. The
        // wait is worked out afresh from nowMs on each pass, so rounding to whole frames does not
        // add up from light to light.
        runFrames(*rt, shownAt + at - rt->nowMs() - rt->frameMs());
        EXPECT_FALSE(shown(light)) << light << " before " << at << " ms";
        runFrames(*rt, 2 * rt->frameMs());
        EXPECT_TRUE(shown(light)) << light << " at " << at << " ms";
    }
    EXPECT_EQ(plays("sound/tapsound.mp3", shownAt), 3);
    while (picture().empty() && rt->nowMs() < shownAt + 5000) rt->stepFrame();
    EXPECT_NEAR(rt->nowMs() - shownAt, 4000, rt->frameMs());
    for (const char* light : {"red_light", "yellow_light", "green_light"}) EXPECT_FALSE(shown(light));
    EXPECT_EQ(text("game_time_text"), "30");
}

TEST_F(GameClock, TheClockStepsFrom29To0ASecondApartAndTheGameEndsASecondAfter0) {
    open(1);
    while (picture().empty()) rt->stepFrame();
    const double firstQuestion = rt->nowMs();
    std::vector<std::pair<double, std::string>> steps;
    // The 40000 ms limit lets a game that never ends fail the checks below instead of looping
    // forever.
    while (!shown("try") && rt->nowMs() < firstQuestion + 40000) {
        rt->stepFrame();
        // Only a change of the text is recorded. The first is measured against the starting "30",
        // so steps[0] should be "29".
        if (steps.empty() ? text("game_time_text") != "30" : text("game_time_text") != steps.back().second)
            steps.emplace_back(rt->nowMs() - firstQuestion, text("game_time_text"));
    }
    // The loop below indexes 30 entries, so a wrong count has to stop the test here.
    ASSERT_EQ(steps.size(), 30u);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(steps[k - 1].second, std::to_string(30 - k));
        EXPECT_NEAR(steps[k - 1].first, 1000.0 * k, rt->frameMs()) << "step to " << 30 - k;
    }
    EXPECT_NEAR(rt->nowMs() - firstQuestion, 31000, rt->frameMs()) << "the end by time-out";
    EXPECT_EQ(plays("sound/Defeat5.mp3"), 1);
}

TEST_F(GameClock, AnswerButtonsDoNothingDuringTheCountdown) {
    open(1);
    runFrames(*rt, 2000);
    for (const char* id : {"c1", "c2", "c3"}) tap(id);
    EXPECT_EQ(text("score_text"), "0");
    EXPECT_EQ(lifeIcons(), 3);
    EXPECT_EQ(plays("sound/good.mp3") + plays("sound/bad.mp3"), 0);
    EXPECT_TRUE(popups().empty());
}

// Home and the back key leave at once, in every state; nothing of the level
// runs after it: no light, no tick, no question.
TEST_F(GameClock, LeavingDuringTheCountdownOrThePlayEndsEveryTimer) {
    // 1500 ms falls between the red and the yellow light, 6500 ms about 2.5 seconds into play.
    for (const double after : {1500.0, 6500.0}) {
        for (const bool backKey : {false, true}) {
            SCOPED_TRACE(std::to_string(after) + " ms" + (backKey ? ", the back key" : ", home"));
            start();
            open(1);
            runFrames(*rt, after);
            leave(backKey);
            runFrames(*rt, 200);
            EXPECT_EQ(scene(), "scene_wordpower");
            EXPECT_EQ(rt->appLayer().numChildren(), 0u) << "the level's layers went with it";
            // Taken 200 ms after leaving, so a sound made by the leaving itself does not count.
            // The 40000 ms that follow outlast a whole game, which is 4000 ms of countdown and
            // 31000 ms of play.
            const double left = rt->nowMs();
            runFrames(*rt, 40000);
            EXPECT_TRUE(events("sound", left).empty());
            EXPECT_EQ(scenesEntered().back(), "scene_wordpower");
        }
    }
}

}  // namespace
