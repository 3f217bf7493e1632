/*
 * Follows images and rectangles from content units to screen pixels: placement, choice of image
 * variant, failed loads, transforms, alpha and rounded corners. Most tests write small coloured
 * images, place them on the root, draw one frame and compare single pixels, often one just inside
 * an edge and one just outside. Those that loop over cases clear the root each time so that only
 * the current case is drawn. Expected positions are worked out by hand from the object's centre,
 * its size and the screen's scale.
 */
#include <fstream>
#include <functional>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/render/graphics.h"
#include "render_fixture.h"

using engine::Image;
using engine::make;

namespace {

// The position is in screen pixels, which equal content units only on a 320 x 480 screen.
struct Probe {
    int x, y;
    Rgb colour;
};

}  // namespace

TEST_F(RenderTest, ContentMapsToLetterboxedPixelsAndBackgroundsFillTheStrips) {
    // 320 x 480 on 640 x 1136: scale 2, content starting 88 pixels down.
    auto& s = open({640, 1136});
    writeImage("images/bg.png", 40, 60, kBlue);
    writeImage("images/dot.png", 20, 10, kRed);
    // Larger than the content area on purpose: it spans y -60..540, which is pixels -32..1168, and
    // so covers both strips of the 1136-pixel screen.
    make<Image>(root.get(), s.graphics(), "images/bg.png", 400, 600)->setPosition(160, 240);
    // Covers content 90..110 by 45..55, which is pixels 180..220 by 178..198 after doubling and
    // adding 88 to y. The red probes sit just inside these edges and their blue neighbours just
    // outside.
    make<Image>(root.get(), s.graphics(), "images/dot.png")->setPosition(100, 50);
    draw();
    for (const Probe& p : {Probe{200, 188, kRed}, Probe{182, 180, kRed}, Probe{218, 196, kRed}, Probe{177, 188, kBlue},
                           Probe{223, 188, kBlue}, Probe{200, 175, kBlue}, Probe{200, 201, kBlue},
                           Probe{320, 10, kBlue}, Probe{320, 1130, kBlue}}) {
        SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
        EXPECT_TRUE(near(pixel(p.x, p.y), p.colour));
    }
}

// Each variant has its own colour, so the pixel at the centre tells which file was loaded.
TEST_F(RenderTest, SharpestVariantTheScreenWantsKeepsTheContentSize) {
    writeImage("images/v.png", 10, 10, kBlue);
    writeImage("images/v@2x.png", 20, 20, kGreen);
    writeImage("images/w.png", 10, 10, kBlue);
    writeImage("images/w@4x.png", 40, 40, kRed);
    const struct {
        engine::Size screen;
        const char* file;
        Rgb colour;
    } cases[] = {
        {{320, 480}, "images/v.png", kBlue},    {{640, 960}, "images/v.png", kGreen},
        {{1280, 1920}, "images/v.png", kGreen},  // no @4x: the next smaller variant
        {{640, 960}, "images/w.png", kBlue},     // no @2x: the plain file, never a larger variant
        {{1280, 1920}, "images/w.png", kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file << " on " << c.screen.width << " x " << c.screen.height);
        root->clear();
        auto& s = open(c.screen);
        auto image = make<Image>(root.get(), s.graphics(), c.file);
        image->setPosition(160, 240);
        // The size stays 10 whichever file is used: the @2x image is 20 pixels wide and the @4x
        // one 40, each divided by its factor.
        EXPECT_FLOAT_EQ(image->width(), 10);
        EXPECT_FLOAT_EQ(image->height(), 10);
        draw();
        const float k = s.viewport().scale();
        EXPECT_TRUE(near(pixel(static_cast<int>(160 * k), static_cast<int>(240 * k)), c.colour));
        // Six units from the centre is past the half width of 5. An image drawn at its file's
        // pixel size, 20 or 40, would still cover this point.
        EXPECT_TRUE(near(pixel(static_cast<int>(166 * k), static_cast<int>(240 * k)), kBlack));
    }
}

TEST_F(RenderTest, MissingOrBrokenImageLogsOnceAndShowsNothing) {
    auto& s = open({320, 480});
    std::ofstream(base_ / "res" / "images" / "broken.png") << "not a picture";
    for (const char* file : {"images/none.png", "images/broken.png"}) {
        SCOPED_TRACE(file);
        // Asks for the file once directly, before the Image below names it again.
        EXPECT_EQ(s.graphics().image(file), nullptr);
        auto image = make<Image>(root.get(), s.graphics(), file);
        EXPECT_EQ(image->texture(), nullptr);
        EXPECT_EQ(image->width(), 0);
    }
    // Two files give two lines although each was asked for more than once, so a failed load must
    // be remembered and not logged again.
    EXPECT_EQ(logLines(), 2);
    // Both images are still on the root, so this frame also covers drawing an image that has no
    // texture.
    draw();
    EXPECT_TRUE(near(pixel(160, 240), kBlack));
}

TEST_F(RenderTest, AlphaRotationAndFlipsMoveThePixels) {
    auto& s = open({320, 480});
    // Centred at 160, 240 the bar covers 140..180 by 235..245, red on the left and green on the
    // right.
    writeImage("images/bar.png", 40, 10, kRed, kGreen);
    // Red at half alpha over the black background: 255 x 0.5 is about 128.
    const Rgb darkRed{128, 0, 0};
    const struct {
        const char* what;
        // Changes the group or the bar after both are in place. The point 10 left of centre shows
        // the effect: a quarter turn takes it to 10 above, at 160, 230. In the skewed case a turn
        // by 45 degrees takes it to about -7, -7 and the group's stretch to -14, -7, which is the
        // red probe at 146, 233.
        std::function<void(engine::Group&, Image&)> setUp;
        std::vector<Probe> probes;
    } cases[] = {
        {"plain", [](auto&, auto&) {}, {{150, 240, kRed}, {170, 240, kGreen}, {160, 230, kBlack}}},
        {"half alpha", [](auto&, auto& i) { i.alpha = 0.5f; }, {{150, 240, darkRed}}},
        {"quarter turn",
         [](auto&, auto& i) { i.rotation = 90; },
         {{160, 230, kRed}, {160, 250, kGreen}, {150, 240, kBlack}}},
        {"mirrored", [](auto&, auto& i) { i.xScale = -1; }, {{150, 240, kGreen}, {170, 240, kRed}}},
        {"one texture at two alphas",
         [&](auto& g, auto& i) {
             i.alpha = 0.5f;
             // Uses the same image file at full alpha, 30 units lower in the group, so its red at
             // y 270 shows that the first bar's alpha does not carry over.
             make<Image>(&g, s.graphics(), "images/bar.png")->setPosition(0, 30);
         },
         {{150, 240, darkRed}, {150, 270, kRed}}},
        {"squashed to nothing", [](auto&, auto& i) { i.xScale = 0; }, {{150, 240, kBlack}, {160, 240, kBlack}}},
        {"upside down", [](auto&, auto& i) { i.yScale = -1; }, {{150, 240, kRed}, {170, 240, kGreen}}},
        // A rotation inside a stretched group is a skew: drawn as a textured quad.
        {"skewed",
         [](auto& g, auto& i) { g.xScale = 2, i.rotation = 45; },
         {{146, 233, kRed}, {174, 247, kGreen}, {160, 225, kBlack}}},
        {"skewed and faded",
         [](auto& g, auto& i) { g.xScale = 2, i.rotation = 45, i.alpha = 0.5f; },
         {{146, 233, darkRed}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->clear();
        auto group = make<engine::Group>(root.get());
        group->setPosition(160, 240);
        auto bar = make<Image>(group.get(), s.graphics(), "images/bar.png");
        c.setUp(*group, *bar);
        draw();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
            EXPECT_TRUE(near(pixel(p.x, p.y), p.colour, 12));
        }
    }
}

TEST_F(RenderTest, GroupAlphaAndVisibilityReachTheChildren) {
    auto& s = open({320, 480});
    writeImage("images/white.png", 20, 20, kWhite);
    const struct {
        float groupAlpha, childAlpha;
        bool groupVisible;
        // The two alphas multiply: 255 x 0.5 x 0.5 is about 64. A hidden group gives 0 even though
        // its child is at full alpha.
        int grey;
    } cases[] = {{1, 1, true, 255}, {0.5f, 1, true, 128}, {0.5f, 0.5f, true, 64}, {1, 1, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.groupAlpha << " x " << c.childAlpha << ", visible " << c.groupVisible);
        root->clear();
        auto group = make<engine::Group>(root.get());
        group->alpha = c.groupAlpha;
        group->visible = c.groupVisible;
        auto image = make<Image>(group.get(), s.graphics(), "images/white.png");
        image->setPosition(160, 240);
        image->alpha = c.childAlpha;
        draw();
        EXPECT_TRUE(near(pixel(160, 240), {c.grey, c.grey, c.grey}, 3));
    }
}

TEST_F(RenderTest, RoundedRectShowsFillStrokeAndRoundCorners) {
    open({640, 960});
    auto rect = make<engine::Rect>(root.get(), 100, 60, 12);
    rect->setPosition(160, 240);
    rect->fill = engine::Color{1, 0, 0, 1};
    rect->stroke = engine::Color{0, 0, 1, 1};
    // Four units are 8 pixels here, so the top border covers y 420..428 inside the rectangle and
    // the probe at 424 falls in its middle.
    rect->strokeWidth = 4;
    draw();
    // Content 160, 240 is pixel 320, 480; the rectangle spans 220..420 x 420..540.
    EXPECT_TRUE(near(pixel(320, 480), kRed));
    EXPECT_TRUE(near(pixel(320, 424), kBlue));
    EXPECT_TRUE(near(pixel(224, 480), kBlue));
    // Two pixels in from both edges, yet outside the shape: the corner's radius is 24 pixels
    // around 244, 444, and this point is about 31 away.
    EXPECT_TRUE(near(pixel(222, 422), kBlack));
    EXPECT_TRUE(near(pixel(216, 480), kBlack));

    rect->fill = engine::Color{0, 0, 0, 0};  // an outline only: the middle stays clear
    draw();
    EXPECT_TRUE(near(pixel(320, 480), kBlack));
    // The border must survive a fill that is fully transparent.
    EXPECT_TRUE(near(pixel(320, 424), kBlue));
}
