// What follows game over: the celebration and the move to the next level
// after a win, the try-again after a loss, and leaving in the middle.

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace {

class GameOver : public QuizTest {
protected:
    // Plays level n to a win by time-out with `right` right answers.
    void winByTimeOut(int n, int right) {
        open(n);
        untilPlay();
        answerInTurn(right, true);
        untilGameOver();
        ASSERT_TRUE(shown("level_up"));
        overAt = rt->nowMs();
    }
    void loseByTimeOut(int n) {
        open(n);
        untilGameOver();
        ASSERT_TRUE(shown("try"));
    }
    double overAt = 0;
};

TEST_F(GameOver, AWinIsSavedAtOnceShowsItsBonusAfter2sAndMovesOnAfter5s) {
    winByTimeOut(1, 7);
    EXPECT_TRUE(shown("rocket"));
    const auto saved = savedLevels();
    EXPECT_EQ(saved[0]["score"], 700);
    EXPECT_EQ(saved[1]["complete"], true);

    runFrames(*rt, 2000 - rt->frameMs());
    EXPECT_TRUE(popups().empty());
    runFrames(*rt, rt->frameMs());
    EXPECT_EQ(popups(), std::vector<std::string>{"+0"}) << "a time-out leaves no time to pay";
    EXPECT_EQ(score(), 700);

    while (scene() == "level_1" && rt->nowMs() < overAt + 6000) rt->stepFrame();
    EXPECT_NEAR(rt->nowMs() - overAt, 5000, rt->frameMs());
    EXPECT_EQ(scene(), "level_2");
    EXPECT_EQ(app->select_level, 2);
}

// The last level leads back to the first, and its win unlocks nothing.
TEST_F(GameOver, Level9LeadsToLevel1AndUnlocksNothing) {
    const auto before = savedLevels();
    ASSERT_EQ(before.size(), 9u);
    winByTimeOut(9, 6);
    auto expected = before;
    expected[8]["score"] = 600;
    expected[8]["highscore"] = std::max(600, before[8]["highscore"].get<int>());
    expected[8]["complete"] = true;
    EXPECT_EQ(savedLevels(), expected);
    runFrames(*rt, 5200);
    EXPECT_EQ(scene(), "level_1");
}

// Home and the back key work during the celebration too: no bonus, no move
// to the next level, and nothing keeps the rocket flying.
TEST_F(GameOver, LeavingDuringTheCelebrationEndsIt) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "home");
        start();
        winByTimeOut(1, 7);
        std::weak_ptr<engine::DisplayObject> rocket = find("rocket");
        runFrames(*rt, 1000);
        leave(backKey);
        runFrames(*rt, 200);
        EXPECT_EQ(scene(), "scene_wordpower");
        const double left = rt->nowMs();
        runFrames(*rt, 8000);
        EXPECT_EQ(scenesEntered().back(), "scene_wordpower");
        EXPECT_TRUE(events("sound", left).empty()) << "no bonus pop-up";
        EXPECT_TRUE(rocket.expired()) << "nothing holds on to the rocket";
    }
}

TEST_F(GameOver, TryAgainStartsAFreshGameInANewOrder) {
    open(1);
    untilPlay();
    std::vector<std::string> firstGame;
    for (int i = 0; i < 3; ++i) {
        firstGame.push_back(picture());
        answerInTurn(1, false);
    }
    ASSERT_TRUE(shown("try"));
    tap("try");
    const double restarted = rt->nowMs();
    EXPECT_EQ(text("score_text"), "0");
    EXPECT_EQ(text("game_time_text"), "30");
    EXPECT_EQ(lifeIcons(), 3);
    EXPECT_FALSE(shown("try"));
    while (picture().empty() && rt->nowMs() < restarted + 5000) rt->stepFrame();
    EXPECT_NEAR(rt->nowMs() - restarted, 4000, 2 * rt->frameMs()) << "after the countdown";
    std::vector<std::string> secondGame;
    for (int i = 0; i < 3; ++i) {
        secondGame.push_back(picture());
        answerInTurn(1, true);
    }
    EXPECT_NE(secondGame, firstGame);
    EXPECT_EQ(score(), 300);
}

TEST_F(GameOver, NoLeadsBackToTheMapAndALossSavesNothing) {
    loseByTimeOut(1);
    EXPECT_FALSE(pebbleward::isUnlocked(savedLevels(), 2));
    tap("no");
    runFrames(*rt, 200);
    EXPECT_EQ(scene(), "scene_wordpower");
}

}  // namespace
