// Level 3: the labels dragged onto the frames of the picture.

#include <gtest/gtest.h>

#include "quiz_fixture.h"

namespace {

class LabellingBoard : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        open(3);
    }
    engine::Point labelAt(int number) const {
        auto label = find("label_" + std::to_string(number));
        return {label->x, label->y};
    }
    engine::Point home(int number) const { return {30, 20.0f * number + 90}; }
};

TEST_F(LabellingBoard, ALabelOnItsOwnFrameSettlesThereForGood) {
    untilPlay();
    dragLabel(2, framePoint(2));
    EXPECT_EQ(score(), 100);
    EXPECT_EQ(plays("sound/good.mp3"), 1);
    EXPECT_EQ(popups(), std::vector<std::string>{"100"});
    runFrames(*rt, 1500);
    auto label = find("label_2");
    EXPECT_FLOAT_EQ(label->xScale, 0.8f);
    EXPECT_FLOAT_EQ(label->x, framePoint(2).x);
    EXPECT_FLOAT_EQ(label->y, framePoint(2).y);

    dragLabel(2, {200, 400});
    EXPECT_FLOAT_EQ(label->x, framePoint(2).x) << "a settled label no longer moves";
    EXPECT_EQ(score(), 100);
    EXPECT_EQ(plays("sound/good.mp3") + plays("sound/bad.mp3"), 1);
}

struct WrongDrop {
    const char* what;
    int label;
    engine::Point to;  // where it is dropped; its home for a tap
};

// A drop is judged against the first frame it overlaps, in number order.
TEST_F(LabellingBoard, AnyOtherDropCostsALifeAndSendsTheLabelHome) {
    const WrongDrop cases[] = {
        {"over frames 3 and 4", 4, {105, 245}},
        {"a tap at home, on no frame", 1, {30, 110}},
        {"a tap at home, over frame 5", 10, {30, 290}},
        {"on another label's frame", 6, {100, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        open(3);
        untilPlay();
        dragLabel(c.label, c.to);
        EXPECT_EQ(score(), -100);
        EXPECT_EQ(lifeIcons(), 2);
        EXPECT_EQ(plays("sound/bad.mp3"), 1);
        EXPECT_TRUE(popups().empty());
        runFrames(*rt, 200);
        EXPECT_FLOAT_EQ(labelAt(c.label).x, home(c.label).x);
        EXPECT_FLOAT_EQ(labelAt(c.label).y, home(c.label).y);
    }
}

TEST_F(LabellingBoard, TheNinthLabelPlacedWinsAtOnceWithTheTimeBonus) {
    untilPlay();
    for (int n = 1; n <= 9; ++n) dragLabel(n, framePoint(n));
    EXPECT_TRUE(shown("level_up")) << "no wait for an advance";
    EXPECT_EQ(plays("sound/DisgustingVictory.mp3"), 1);
    const int bonus = 50 * std::stoi(text("game_time_text"));
    EXPECT_EQ(savedLevels()[2]["score"], 900 + bonus);
    EXPECT_EQ(savedLevels()[3]["complete"], true);
    runFrames(*rt, 5200);
    EXPECT_EQ(scene(), "level_4");
}

// Drops count from the start, before the clock runs. A game that ends
// during the countdown stays ended: the clock never starts.
TEST_F(LabellingBoard, AGameLostDuringTheCountdownStaysLost) {
    runFrames(*rt, 500);
    for (int n : {1, 2, 3}) dragLabel(n, {200, 440});
    EXPECT_EQ(lifeIcons(), 0);
    EXPECT_TRUE(shown("try"));
    const double lost = rt->nowMs();
    runFrames(*rt, 50000);
    EXPECT_TRUE(events("sound", lost).empty()) << "no countdown light, no tick";
    EXPECT_EQ(text("game_time_text"), "45");
    for (const char* light : {"red_light", "yellow_light", "green_light"}) EXPECT_FALSE(shown(light));

    dragLabel(5, framePoint(5));
    EXPECT_EQ(score(), -300) << "after the game a drop only moves the label";
    EXPECT_FLOAT_EQ(labelAt(5).x, framePoint(5).x);
    EXPECT_FLOAT_EQ(find("label_5")->xScale, 1);
}

// The frames are laid out for a 480-high screen; on a taller one they move
// down with the picture, so they still stand at the ends of its lines.
TEST_F(LabellingBoard, TheFramesKeepTheirPlaceOnThePictureOnEveryScreen) {
    const auto offsets = [this] {
        std::vector<std::pair<float, float>> found;
        const auto picture = find("bodyparts");
        for (int n = 1; n <= 14; ++n) found.emplace_back(framePoint(n).x - picture->x, framePoint(n).y - picture->y);
        return found;
    };
    const auto laidOut = offsets();
    EXPECT_EQ(laidOut[0], std::make_pair(100.0f - 160, 160.0f - 270));
    for (const int height : {512, 570}) {
        start({320, height});
        open(3);
        EXPECT_EQ(offsets(), laidOut) << height;
    }
}

}  // namespace
