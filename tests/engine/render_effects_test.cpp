/*
 * Checks by pixel colour that bitmap text picks the right part of its font image and that
 * particles blend as their type asks. Each test writes plain coloured images, builds display
 * objects on the shared root, draws a frame and probes points inside and just outside the expected
 * shapes. The colours are chosen so that a wrong glyph, image variant or blend mode shows up as a
 * different colour.
 */
#include <fstream>

#include "engine/display/shapes.h"
#include "engine/effects/bitmap_fonts.h"
#include "engine/effects/bitmap_text.h"
#include "engine/effects/particle_system.h"
#include "render_fixture.h"

using engine::make;

// Glyphs are parts of the font image; the "@2x" image is twice as large and
// the same glyph data places its glyphs.
TEST_F(RenderTest, BitmapTextDrawsEachGlyphFromItsPartOfTheFontImage) {
    // Each half of the image is one glyph: A is the left half and B the right. The larger image
    // has other colours, so a probe also tells which file was used.
    writeImage("font.png", 20, 10, kRed, kGreen);
    writeImage("font@2x.png", 40, 20, kBlue, kWhite);
    std::ofstream(base_ / "res" / "font.json") << R"({"line_height": 10, "characters": "AB", "glyphs": {
        "A": {"x": 0, "y": 0, "w": 10, "h": 10, "advance": 10},
        "B": {"x": 10, "y": 0, "w": 10, "h": 10, "advance": 10}}})";
    const struct {
        engine::Size screen;
        Rgb a, b;
    } cases[] = {{{320, 480}, kRed, kGreen}, {{640, 960}, kBlue, kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.width << " x " << c.screen.height);
        // Takes away the text of the previous case, which would otherwise be drawn again on the
        // new screen.
        root->clear();
        auto& s = open(c.screen);
        engine::BitmapFonts fonts(s.graphics(), *folders, trace);
        ASSERT_TRUE(fonts.registerFont("f", {"font.json", "font.png", "AB", 5}));
        // Two advances of 10 make the text 20 wide, so B covers 150..160 and A 160..170, with y
        // from 235 to 245. The probes at x 172 and y 247 fall just outside.
        make<engine::BitmapText>(root.get(), fonts.font("f"), "BA")->setPosition(160, 240);
        draw();
        const float k = s.viewport().scale();
        // Takes content units: x 153 reads pixel 153 on the small screen and 306 on the one at
        // scale 2.
        const auto at = [&](float x, float y) { return pixel(static_cast<int>(x * k), static_cast<int>(y * k)); };
        EXPECT_TRUE(near(at(153, 240), c.b));
        EXPECT_TRUE(near(at(157, 240), c.b));
        EXPECT_TRUE(near(at(163, 240), c.a));
        EXPECT_TRUE(near(at(167, 240), c.a));
        EXPECT_TRUE(near(at(172, 240), kBlack));
        EXPECT_TRUE(near(at(160, 247), kBlack));
    }
}

TEST_F(RenderTest, AdditiveParticlesBrightenWhatLiesBeneath) {
    auto& s = open({320, 480});
    writeImage("images/bg.png", 10, 10, kBlue);
    writeImage("images/glow.png", 10, 10, kRed);
    make<engine::Image>(root.get(), s.graphics(), "images/bg.png", 100, 100)->setPosition(160, 240);
    const struct {
        engine::Blend blend;
        float alpha;
        // Red at alpha 0.5 adds about 128 to the red channel and leaves the blue at 255, while
        // normal blending at full alpha hides the blue.
        Rgb seen;
    } cases[] = {
        {engine::Blend::Add, 1, {255, 0, 255}},
        {engine::Blend::Add, 0.5f, {128, 0, 255}},
        {engine::Blend::Normal, 1, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.blend == engine::Blend::Add ? "added" : "over") << " at " << c.alpha);
        auto layer = make<engine::Group>(root.get());
        engine::ParticleSystem particles(*layer, s.graphics(), clock, s.viewport(), trace);
        particles.createType(
            "glow", {.image = "images/glow.png", .width = 20, .height = 20, .alpha = c.alpha, .blend = c.blend});
        auto emitter = particles.createEmitter("e", {.x = 160, .y = 240});
        particles.attach("e", "glow", {.perSecond = 1, .durationMs = 1});
        emitter->start();
        particles.step();
        draw();
        EXPECT_TRUE(near(pixel(160, 240), c.seen, 3));
        // The particle covers y 230..250 and the background 190..290, so 255 must show plain blue.
        EXPECT_TRUE(near(pixel(160, 255), kBlue));  // beside the particle
        // The background stays for the next case, but this case's particles must go or they would
        // add to the next sum.
        layer->removeSelf();
    }
}
