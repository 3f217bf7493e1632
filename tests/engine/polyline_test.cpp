// A line of ink: round ends and turns, one batch of triangles, and half
// transparent without darker spots where its pieces meet.

#include <gtest/gtest.h>

#include "engine/display/dump.h"
#include "engine/display/polyline.h"
#include "render_fixture.h"

namespace {

// Half-transparent red over the black of a cleared frame.
constexpr Rgb kInk{128, 0, 0};

TEST_F(RenderTest, InkIsRoundAtItsEndsAndTurnsAndEvenWhereItsPiecesMeet) {
    open({640, 960});  // two pixels a unit
    auto line = engine::make<engine::Polyline>(root.get(), 20.0f, engine::Color{1, 0, 0, 0.5f});
    for (const engine::Point p : {engine::Point{100, 100}, {200, 100}, {200, 100}, {200, 200}}) line->addPoint(p);
    EXPECT_EQ(engine::dumpTree(*line)["kind"], "ink");
    EXPECT_EQ(engine::dumpTree(*line)["points"], 3) << "a point that repeats the last adds nothing";
    draw();
    const auto at = [this](float x, float y) { return pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    EXPECT_TRUE(near(at(150, 100), kInk));
    EXPECT_TRUE(near(at(150, 108), kInk));
    EXPECT_TRUE(near(at(150, 112), kBlack));
    EXPECT_TRUE(near(at(195, 105), kInk)) << "inside the turn both pieces meet without covering each other";
    EXPECT_TRUE(near(at(205, 95), kInk)) << "the turn is round outside";
    EXPECT_TRUE(near(at(208, 92), kBlack));
    EXPECT_TRUE(near(at(92, 100), kInk)) << "the start is round";
    EXPECT_TRUE(near(at(92, 92), kBlack));
    EXPECT_TRUE(near(at(200, 208), kInk)) << "the end is round";
    EXPECT_TRUE(near(at(208, 208), kBlack));

    // A finger that turns back on itself and a single dab.
    root->clear();
    line = engine::make<engine::Polyline>(root.get(), 20.0f, engine::Color{1, 0, 0, 1});
    for (const engine::Point p : {engine::Point{100, 300}, {200, 300}, {150, 302}}) line->addPoint(p);
    auto dab = engine::make<engine::Polyline>(root.get(), 20.0f, engine::Color{0, 0, 1, 1});
    dab->addPoint({60, 400});
    draw();
    EXPECT_TRUE(near(at(207, 301), kRed));
    EXPECT_TRUE(near(at(150, 309), kRed));
    EXPECT_TRUE(near(at(60, 400), kBlue));
    EXPECT_TRUE(near(at(67, 400), kBlue));
    EXPECT_TRUE(near(at(68, 408), kBlack));
}

// Pieces that meet at fractions of a pixel leave no hairline between them.
TEST_F(RenderTest, InkHasNoGapsAtAnyScale) {
    open({540, 960});  // a tall phone: 1.6875 pixels a unit, the content letterboxed
    auto line = engine::make<engine::Polyline>(root.get(), 14.0f, engine::Color{1, 0, 0, 0.5f});
    for (float y = 55.5f; y < 300; y += 16.1f) line->addPoint({110, y});
    draw();
    const float scale = 540.0f / 320, top = (960 - 480 * scale) / 2;
    const int x = static_cast<int>(110 * scale);
    for (int y = static_cast<int>(top + 56 * scale); y < static_cast<int>(top + 295 * scale); ++y)
        ASSERT_TRUE(near(pixel(x, y), kInk)) << "pixel row " << y;
}

}  // namespace
