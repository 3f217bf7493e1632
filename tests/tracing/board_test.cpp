// The ordered-touch rule, the stars and the board's lifecycle, on a board
// with hand-made points.

#include <gmock/gmock.h>

#include <map>

#include "tracing_fixture.h"

namespace {

using engine::Point;
using engine::TouchPhase;
using pebbleward::BoardConfig;
using pebbleward::TracingBoard;

const BoardConfig kConfig{.characterWidth = 180,
                          .characterHeight = 265,
                          .firstMarker = {"images/star.png", 16, 16},
                          .laterMarker = {"images/arrow.png", 14, 14}};

const pebbleward::BoardCharacter kCharacter{.outline = "images/cap_alphabet/alphabet/a.png",
                                            .filled = "images/cap_alphabet/fill/a.png",
                                            .picture = "images/letter_image/a.jpg",
                                            .voices = pebbleward::Voices{.eng = {"soundmp3/e/a.mp3"}}};

class BoardTest : public TracingTest {
protected:
    void openBoard(const std::vector<Point>& points) {
        chooser = engine::make<engine::Group>(&rt->appLayer());
        auto background = engine::make<engine::Group>(&rt->appLayer());
        content = engine::make<engine::Group>(&rt->appLayer());
        board = std::make_shared<TracingBoard>(*app, background, content);
        board->open(kConfig, kCharacter, points, chooser);
    }
    std::vector<int> remaining() const {
        std::vector<int> values;
        for (const auto& m : markers()) values.push_back(m->value);
        return values;
    }
    size_t stars() const { return images("images/star0.png").size(); }
    size_t reveals() const {
        const auto sounds = soundsSince(0);
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), "sound/good.mp3"));
    }
    // One touch: began at `from`, one movement to each point, ended.
    void touch(Point from, const std::vector<Point>& moves) {
        rt->injectTouch(TouchPhase::Began, 3, from);
        for (const auto& p : moves) rt->injectTouch(TouchPhase::Moved, 3, p);
        rt->injectTouch(TouchPhase::Ended, 3, moves.empty() ? from : moves.back());
        rt->stepFrame();
    }

    std::shared_ptr<engine::Group> chooser, content;
    std::shared_ptr<TracingBoard> board;
};

const Point kFar{20, 440};  // on the board's background, away from every marker and button

TEST_F(BoardTest, OnlyMovementOverTheExpectedMarkerPassesIt) {
    openBoard({{100, 100}, {200, 100}, {200, 200}});
    EXPECT_THAT(remaining(), testing::ElementsAre(1, 2, 3));

    tapAt({100, 100});  // a still tap on the expected marker
    EXPECT_THAT(remaining(), testing::ElementsAre(1, 2, 3));

    touch(kFar, {{200, 100}, {200, 200}});  // later markers before their turn stay
    EXPECT_THAT(remaining(), testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(stars(), 0u);

    touch(kFar, {{100, 100}});  // begun anywhere, moved over the expected one
    EXPECT_THAT(remaining(), testing::ElementsAre(2, 3));
    EXPECT_EQ(stars(), 2u);

    // Lifting the finger kept the progress; a new touch goes on from there.
    touch({200, 100}, {{200, 101}, {200, 200}});
    EXPECT_TRUE(remaining().empty());
    EXPECT_EQ(reveals(), 1u);
}

TEST_F(BoardTest, OverlappingMarkersPassOnePerMovement) {
    openBoard({{150, 150}, {152, 150}, {154, 150}});
    touch(kFar, {{152, 150}});
    EXPECT_THAT(remaining(), testing::ElementsAre(2, 3));
    touch(kFar, {{152, 150}, {152, 151}});
    EXPECT_TRUE(remaining().empty());
    EXPECT_EQ(reveals(), 1u);
}

TEST_F(BoardTest, ATouchBegunOnAButtonPassesNothing) {
    openBoard({{100, 100}});
    touch({app->W - 30, app->H / 2 - 50}, {{100, 100}, {101, 100}});  // began on the "chn" voice button
    EXPECT_THAT(remaining(), testing::ElementsAre(1));
}

TEST_F(BoardTest, OnePointCompletesOnItsFirstPassAndNoPointsNever) {
    openBoard({{100, 100}});
    touch(kFar, {{100, 100}});
    EXPECT_EQ(reveals(), 1u);
    EXPECT_EQ(stars(), 2u);
    EXPECT_EQ(images(kCharacter.filled).size(), 1u);

    start();
    openBoard({});
    EXPECT_TRUE(markers().empty());
    EXPECT_EQ(images(kCharacter.outline).size(), 1u);
    touch(kFar, {{160, 200}, {100, 100}});
    runFrames(*rt, 200);
    EXPECT_EQ(reveals(), 0u);
}

// Every star falls under gravity 0.5 a frame from its burst; one that rises
// past the top comes back, and only the bottom, left and right edges end it.
TEST_F(BoardTest, StarsFallUntilTheyLeaveByTheBottomOrASide) {
    std::vector<Point> points;
    for (int i = 0; i < 12; ++i) points.push_back({30.0f + 24 * i, 12});  // near the top: stars rise past it
    openBoard(points);
    touch(kFar, points);

    std::map<engine::Image*, std::vector<Point>> seen;
    std::map<engine::Image*, std::shared_ptr<engine::Image>> keep;  // removed stars stay readable
    for (int frame = 0; frame < 200 && stars() > 0; ++frame) {
        for (const auto& s : images("images/star0.png")) {
            seen[s.get()].push_back({s->x, s->y});
            keep[s.get()] = s;
        }
        rt->stepFrame();
    }
    EXPECT_EQ(stars(), 0u);
    ASSERT_EQ(seen.size(), 24u);
    bool cameBackFromAboveTheTop = false;
    for (const auto& [star, track] : seen) {
        ASSERT_GE(track.size(), 3u);
        for (size_t i = 2; i < track.size(); ++i) {
            EXPECT_FLOAT_EQ((track[i].y - track[i - 1].y) - (track[i - 1].y - track[i - 2].y), 0.5f);
            EXPECT_FLOAT_EQ(track[i].x - track[i - 1].x, track[1].x - track[0].x);
        }
        const float step = track[1].x - track[0].x;
        EXPECT_GE(step, -4);
        EXPECT_LE(step, 10);
        for (const auto& p : track)
            if (p.y < 0) cameBackFromAboveTheTop = true;
        // It went where its last step took it: past the bottom, the left or the right.
        EXPECT_TRUE(star->y > app->H || star->x > app->W || star->x < 0) << star->x << "," << star->y;
    }
    EXPECT_TRUE(cameBackFromAboveTheTop);
}

TEST_F(BoardTest, OpeningPausesTheMusicAndClosingEndsStarsAndResumesIt) {
    openBoard({{100, 100}, {200, 200}});
    EXPECT_FALSE(chooser->visible);
    EXPECT_TRUE(rt->audio().isPaused(1));
    touch(kFar, {{100, 100}});
    ASSERT_EQ(stars(), 2u);

    tap("btn_back");
    EXPECT_TRUE(chooser->visible);
    EXPECT_FALSE(rt->audio().isPaused(1));
    EXPECT_EQ(content->numChildren(), 0u);
    runFrames(*rt, 100);  // the star step is off: nothing comes back
    EXPECT_EQ(content->numChildren(), 0u);
    ASSERT_EQ(events("pause").size(), 1u);
    ASSERT_EQ(events("resume").size(), 1u);

    board->open(kConfig, kCharacter, {{150, 150}}, chooser);  // the next board starts afresh
    EXPECT_THAT(remaining(), testing::ElementsAre(1));
    EXPECT_EQ(stars(), 0u);
    EXPECT_EQ(events("pause").size(), 2u);
}

}  // namespace
