// The ordered-touch rule, the stars and the board's lifecycle, on a board
// with hand-made points.

#include <gmock/gmock.h>

#include <map>

#include "board_fixture.h"

namespace {

using engine::Point;
using pebbleward::TracePath;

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

// A movement passes the expected marker when its path comes within the hit
// radius (the setting trace_tolerance) of the marker's centre, though
// neither of its ends lies on the marker; or, whatever the radius, when it
// ends on the marker.
TEST_F(BoardTest, AMovementPassesTheMarkerItsPathComesNear) {
    struct Case {
        std::string tolerance;  // unset when empty
        Point from, to;
        bool passes;
        std::string logged;
    } cases[] = {
        {"", {100, 219}, {220, 219}, true, ""},  // the default radius is 20
        {"", {100, 221}, {220, 221}, false, ""},
        {"8", {100, 207}, {220, 207}, true, ""},
        {"8", {100, 209}, {220, 209}, false, ""},
        {"0", kFar, {163, 202}, true, ""},  // ends on the marker's image
        {"0", {100, 201}, {220, 201}, false, ""},
        {"wide",
         {100, 219},
         {220, 219},
         true,
         "the setting trace_tolerance must be a number of content units from 0 up, not \"wide\": using 20"},
        {"-3",
         {100, 221},
         {220, 221},
         false,
         "the setting trace_tolerance must be a number of content units from 0 up, not \"-3\": using 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("trace_tolerance \"" + c.tolerance + "\", a movement at y = " + std::to_string(c.to.y));
        start({320, 480}, PEBBLEWARD_ASSETS_DIR, "",
              c.tolerance.empty() ? std::map<std::string, std::string>{}
                                  : std::map<std::string, std::string>{{"trace_tolerance", c.tolerance}});
        openBoard({{160, 200}});
        touch(c.from, {c.to});
        EXPECT_EQ(remaining().empty(), c.passes);
        std::vector<std::string> logged;
        for (const auto& e : events("log")) logged.push_back(e["text"]);
        EXPECT_EQ(logged, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
    }
}

// One movement passes one marker at most: a fast one that crosses several
// passes the first, and the others pass one at each later movement as the
// finger goes on, wherever it goes and even in a new touch. Markers crossed
// before their turn are not among them.
TEST_F(BoardTest, AFastMovementAcrossSeveralMarkersPassesThemOneAMovement) {
    openBoard({{100, 100}, {116, 100}, {132, 100}, {148, 100}, {164, 100}});
    touch({90, 100}, {{174, 100}});
    EXPECT_THAT(remaining(), testing::ElementsAre(2, 3, 4, 5));
    EXPECT_EQ(stars(), 2u);
    touch(kFar, {{21, 440}});
    EXPECT_THAT(remaining(), testing::ElementsAre(3, 4, 5));
    touch(kFar, {{21, 440}, {22, 440}, {23, 440}});
    EXPECT_TRUE(remaining().empty());
    EXPECT_EQ(reveals(), 1u);

    start();
    openBoard({{60, 100}, {100, 100}, {140, 100}, {180, 100}, {220, 100}});
    touch({130, 100}, {{230, 100}});  // over 3 to 5 before their turn
    touch(kFar, {{21, 440}});
    EXPECT_THAT(remaining(), testing::ElementsAre(1, 2, 3, 4, 5));
    touch({60, 130}, {{60, 101}});  // reaches 1 alone
    touch(kFar, {{21, 440}, {22, 440}});
    EXPECT_THAT(remaining(), testing::ElementsAre(2, 3, 4, 5));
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

    board->open(kConfig, kCharacter, TracePath::byGaps({{150, 150}}), chooser);  // the next board starts afresh
    EXPECT_THAT(remaining(), testing::ElementsAre(1));
    EXPECT_EQ(stars(), 0u);
    EXPECT_EQ(events("pause").size(), 2u);
}

}  // namespace
