// Answers, lives and the three ways a game ends, each against its pass mark.

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace {

class GameScoring : public QuizTest {
protected:
    bool won() const { return shown("level_up") && plays("sound/DisgustingVictory.mp3") == 1; }
    bool lost() const { return shown("try") && shown("no") && plays("sound/Defeat5.mp3") == 1; }
};

struct TimeOutCase {
    int level;
    int rightAnswers;
    bool wins;
};

// The time-out pass mark is 600 in level 1 and 700 in level 5; the score must be above it.
TEST_F(GameScoring, ATimeOutWinsOnlyAboveTheLevelsPassMark) {
    const TimeOutCase cases[] = {{1, 6, false}, {1, 7, true}, {5, 7, false}, {5, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.rightAnswers * 100) + " points");
        start();
        open(c.level);
        untilPlay();
        answerInTurn(c.rightAnswers, true);
        untilGameOver();
        EXPECT_EQ(won(), c.wins);
        EXPECT_EQ(lost(), !c.wins);
        EXPECT_EQ(pebbleward::isUnlocked(savedLevels(), c.level + 1), c.wins) << "only a win is saved";
    }
}

struct LivesCase {
    int rightAnswers;
    int finalScore;
    bool wins;
};

// Lives and questions end a game against 500, whatever the level's time-out
// mark; the end comes with the advance, 2000 ms after the last answer.
TEST_F(GameScoring, TheThirdWrongAnswerEndsTheGame2000msLaterAgainst500) {
    const LivesCase cases[] = {{0, -300, false}, {8, 500, false}, {9, 600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rightAnswers) + " right answers");
        start();
        open(1);
        untilPlay();
        answerInTurn(c.rightAnswers, true);
        answerInTurn(2, false);
        answer(false);
        EXPECT_EQ(lifeIcons(), 0);
        EXPECT_EQ(score(), c.finalScore);
        runFrames(*rt, 2000 - 2 * rt->frameMs());
        EXPECT_FALSE(shown("try") || shown("level_up")) << "the game ends with the advance";
        runFrames(*rt, 2 * rt->frameMs());
        EXPECT_EQ(won(), c.wins);
        EXPECT_EQ(lost(), !c.wins);
    }
}

// Level 7 asks 10 questions in 30 seconds: answered at once, they run out
// with time to spare, which the bonus pays and the save includes.
TEST_F(GameScoring, TheLastQuestionEndsTheGameAndTheSavedScoreIncludesTheTimeBonus) {
    open(7);
    untilPlay();
    answerInTurn(9, true);
    answer(true);
    runFrames(*rt, 2000);
    ASSERT_TRUE(won());
    const int secondsLeft = std::stoi(text("game_time_text"));
    EXPECT_GT(secondsLeft, 5);
    const int final = 1000 + 50 * secondsLeft;
    const auto saved = savedLevels();
    EXPECT_EQ(saved[6]["score"], final);
    EXPECT_EQ(saved[6]["highscore"], final);
    EXPECT_EQ(saved[7]["complete"], true);
    EXPECT_EQ(score(), 1000) << "the score text shows the bonus with its pop-up";
    runFrames(*rt, 2000);
    EXPECT_EQ(score(), final);
    EXPECT_EQ(popups().back(), "+" + std::to_string(50 * secondsLeft));
}

TEST_F(GameScoring, ARightAnswerScores100AndAWrongOneCosts100AndALife) {
    open(1);
    untilPlay();
    answer(true);
    EXPECT_EQ(score(), 100);
    EXPECT_EQ(plays("sound/good.mp3"), 1);
    EXPECT_EQ(popups(), std::vector<std::string>{"100"});
    runFrames(*rt, 2000);
    answer(false);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(lifeIcons(), 2);
    EXPECT_FALSE(find("life_3")) << "the icon of the life lost is the last one";
    EXPECT_EQ(plays("sound/bad.mp3"), 1);
    EXPECT_EQ(popups().back(), "-100");
}

struct SecondTouch {
    bool firstRight, secondRight;
};

// The clock allows answering again every second, also while the answered
// question waits for the next: a second touch in that wait counts for nothing.
TEST_F(GameScoring, AQuestionIsJudgedOnceThoughTheClockTicksDuringTheWait) {
    const SecondTouch cases[] = {{true, true}, {true, false}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstRight ? "right" : "wrong") + ", then " + (c.secondRight ? "right" : "wrong"));
        start();
        open(1);
        untilPlay();
        const auto question = find("question_picture");
        answer(c.firstRight);
        const double first = rt->nowMs();
        const int scored = score();
        runFrames(*rt, 1100);  // a clock tick in between
        answer(c.secondRight);
        runFrames(*rt, 300);
        answer(!c.secondRight);
        EXPECT_EQ(score(), scored);
        EXPECT_EQ(lifeIcons(), c.firstRight ? 3 : 2);
        EXPECT_EQ(plays("sound/good.mp3") + plays("sound/bad.mp3"), 1);
        EXPECT_EQ(plays("sound/score.mp3"), 1) << "one pop-up";
        while (find("question_picture") == question) rt->stepFrame();
        EXPECT_NEAR(rt->nowMs() - first, 2000, rt->frameMs()) << "the next question comes as before";
        answer(true);
        EXPECT_EQ(score(), scored + 100) << "and is judged again";
    }
}

}  // namespace
