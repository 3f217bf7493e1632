/*
 * Checks texts drawn with bitmap glyphs, from registering a font's data to the picture, the
 * animations and the tree dump. The fixture writes a four-glyph font into a temporary folder and
 * registers it as "tiny"; tests hang texts under `root` and draw the tree into a recording canvas,
 * so positions, sizes and source rectangles can be compared as numbers. Tests that depend on time
 * advance a manual clock first and then step the animations, transitions or particles, since
 * nothing moves between steps. Refusals are checked by their return value together with the number
 * of log lines they leave in the shared trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/dump.h"
#include "engine/display/group.h"
#include "engine/effects/bitmap_fonts.h"
#include "engine/effects/bitmap_text.h"
#include "engine/effects/glyph_animations.h"
#include "engine/effects/particle_system.h"
#include "engine/platform/content_area.h"
#include "engine/platform/folders.h"
#include "engine/time/transitions.h"
#include "fake_graphics.h"
#include "recording_canvas.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Four glyphs 20 high: "1" is narrower (6) than its advance (8).
constexpr const char* kTinyFont = R"({"image": "tiny.png", "line_height": 20, "characters": "01‹:", "glyphs": {
    "0": {"x": 0, "y": 0, "w": 10, "h": 20, "advance": 10},
    "1": {"x": 10, "y": 0, "w": 6, "h": 20, "advance": 8},
    "‹": {"x": 16, "y": 0, "w": 12, "h": 20, "advance": 12},
    ":": {"x": 28, "y": 0, "w": 4, "h": 20, "advance": 4}}})";

class BitmapTextTest : public ::testing::Test {
protected:
    // A folder left by an interrupted run is cleared first, and the glyph data must be on disk
    // before the font that reads it is registered. The check is EXPECT because a fatal ASSERT
    // returns from its function, which a constructor does not allow.
    BitmapTextTest() {
        fs::remove_all(base_);
        fs::create_directories(base_);
        // `logLines` counts kept events, so keeping starts before the first registration.
        trace.keepEvents(true);
        write("tiny.json", kTinyFont);
        EXPECT_TRUE(fonts.registerFont("tiny", {"tiny.json", "tiny.png", "01‹:", 7}));
    }
    ~BitmapTextTest() override { fs::remove_all(base_); }

    void write(const std::string& name, const std::string& text) { std::ofstream(base_ / name) << text; }

    // Every sprite the tree draws, in content units.
    std::vector<DrawnSprite> drawn() const {
        // A fresh canvas for every call means the result holds one frame only. The identity
        // transform and alpha 1 leave a sprite's values as the tree itself made them.
        RecordingCanvas canvas;
        root->draw(canvas, Affine{}, 1);
        return canvas.sprites;
    }

    int logLines() const {
        return static_cast<int>(std::count_if(trace.events().begin(), trace.events().end(),
                                              [](const auto& e) { return e["ev"] == "log"; }));
    }

    // The running test's name is part of the path, so tests running side by side do not delete
    // each other's files.
    const fs::path base_ =
        fs::temp_directory_path() /
        ("pw-bitmap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Members are built in the order they are declared, and later ones take earlier ones as
    // arguments: the trace needs the clock, the folders need `base_` and the trace, the fonts need
    // the graphics, folders and trace. Reordering them would pass on objects not yet constructed.
    ManualClock clock;
    Trace trace{clock};
    FakeGraphics graphics;
    Folders folders{base_, base_ / "docs", base_ / "tmp", trace};
    BitmapFonts fonts{graphics, folders, trace};
    std::shared_ptr<Group> root = make<Group>(nullptr);
};

}  // namespace

// Glyphs sit `advance` plus the spacing apart, each line centred on the
// text's point; a space takes the font's space width.
TEST_F(BitmapTextTest, LinesAreCentredOnThePointWithTheSpacingBetweenCharacters) {
    ASSERT_TRUE(fonts.setCharacterOffset("tiny", ":", 4));
    // Worked through for "10" without spacing: the advances 8 and 10 give a width of 18, so the
    // line starts at 100 - 9 = 91. The "1" is 6 wide and centred at 94; the "0" starts at 91 + 8 =
    // 99 and is centred at 104. With spacing -5 the gap counts once, between the two glyphs,
    // giving 13. In "1 1" the space adds the registered 7, so 8 + 7 + 8 = 23.
    const struct {
        const char* text;
        float spacing;
        float width, height;
        std::vector<Point> centres;  // of each glyph drawn, around the text's point (100, 50)
        std::vector<float> sourceX;
    } cases[] = {
        {"10", 0, 18, 20, {{94, 50}, {104, 50}}, {10, 0}},
        {"10", -5, 13, 20, {{96.5f, 50}, {101.5f, 50}}, {10, 0}},
        {"1\n10", 0, 18, 40, {{99, 40}, {94, 60}, {104, 60}}, {10, 10, 0}},
        {"1 1", 0, 23, 20, {{91.5f, 50}, {106.5f, 50}}, {10, 10}},
        {":", 0, 4, 20, {{100, 54}}, {28}},                   // moved down by its offset
        {"‹1", 0, 20, 20, {{96, 50}, {105, 50}}, {16, 10}},   // two bytes of UTF-8, one glyph
        {"1a1", 0, 16, 20, {{95, 50}, {103, 50}}, {10, 10}},  // a character the font lacks takes no room
        {"", 0, 0, 20, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" spaced " << c.spacing);
        // Without this the sprites of the case before would be drawn and counted too.
        root->clear();
        auto text = make<BitmapText>(root.get(), fonts.font("tiny"), c.text, c.spacing);
        text->setPosition(100, 50);
        EXPECT_FLOAT_EQ(text->width(), c.width);
        EXPECT_FLOAT_EQ(text->height(), c.height);
        const auto sprites = drawn();
        // Fatal on purpose: the loop below indexes `centres` and `sourceX` by sprite, so the
        // counts must agree first.
        ASSERT_EQ(sprites.size(), c.centres.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            EXPECT_NEAR(sprites[i].centre.x, c.centres[i].x, 1e-4) << "glyph " << i;
            EXPECT_NEAR(sprites[i].centre.y, c.centres[i].y, 1e-4) << "glyph " << i;
            EXPECT_FLOAT_EQ(sprites[i].source->x, c.sourceX[i]) << "glyph " << i;
            // Glyphs are drawn at their source size; the advance only moves the next glyph.
            EXPECT_FLOAT_EQ(sprites[i].width, sprites[i].source->width) << "glyph " << i;
        }
    }
}

// The caller's character order names what each of the data's glyphs shows.
TEST_F(BitmapTextTest, TheRegisteredOrderSaysWhichCharacterEachGlyphDraws) {
    // The same data file is registered with "-" in third place, where its own list has "‹". A "-"
    // must therefore draw the third glyph, whose source starts at x 16.
    ASSERT_TRUE(fonts.registerFont("minus", {"tiny.json", "tiny.png", "01-:", 7}));
    make<BitmapText>(root.get(), fonts.font("minus"), "-1");
    const auto sprites = drawn();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_FLOAT_EQ(sprites[0].source->x, 16);
    EXPECT_EQ(logLines(), 0);
}

TEST_F(BitmapTextTest, UnusableGlyphDataIsRefusedWithOneLineAndTheFontBeforeStays) {
    write("broken.json", "{\"line_height\": ");
    // This glyph has its rectangle but no "advance", so the data parses as JSON and fails only
    // when the glyph is read.
    write("short.json", R"({"line_height": 20, "characters": "0", "glyphs": {"0": {"x": 0, "y": 0, "w": 1, "h": 1}}})");
    const struct {
        const char* what;
        BitmapFontSpec spec;
    } cases[] = {
        {"no such file", {"none.json", "tiny.png", "01‹:", 7}},
        {"not JSON", {"broken.json", "tiny.png", "01‹:", 7}},
        {"fewer glyphs than characters", {"tiny.json", "tiny.png", "01‹:5", 7}},
        {"a glyph without its advance", {"short.json", "tiny.png", "0", 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = logLines();
        // Each refused registration reuses the name "tiny", which is what puts the font already
        // there at risk.
        EXPECT_FALSE(fonts.registerFont("tiny", c.spec));
        EXPECT_EQ(logLines(), before + 1);
    }
    // A width of 18 is 8 + 10 from the first registration, so none of the four refusals replaced
    // or emptied that font.
    EXPECT_FLOAT_EQ(make<BitmapText>(root.get(), fonts.font("tiny"), "10")->width(), 18);

    // Three lines are expected from this whole group: two refused offsets, one for a character the
    // font lacks and one for an unknown font, and the lookup of "none" with the text built from no
    // font.
    const int before = logLines();
    EXPECT_FALSE(fonts.setCharacterOffset("tiny", "5", 1));
    EXPECT_FALSE(fonts.setCharacterOffset("none", ":", 1));
    EXPECT_EQ(fonts.font("none"), nullptr);
    auto nothing = make<BitmapText>(root.get(), nullptr, "10");  // no font: no room, nothing drawn
    EXPECT_EQ(nothing->width(), 0);
    EXPECT_EQ(logLines(), before + 3);
}

TEST_F(BitmapTextTest, TheShippedScoreFontHasEveryCharacterOfItsOrder) {
    // Reads the real assets, while documents and temporary files still go to the test's own
    // folder.
    Folders shipped{PEBBLEWARD_ASSETS_DIR, base_ / "docs", base_ / "tmp", trace};
    BitmapFonts real{graphics, shipped, trace};
    const std::string order = "0123456789ABCDEFGHIJKLMNOPQRSTU‹VWXYZ'*@():,$.!-%+?;#/_";
    ASSERT_TRUE(
        real.registerFont("score", {"font_SmokyGlass_Medium_Gold.json", "font_SmokyGlass_Medium_Gold.png", order, 20}));
    for (const char* c : {":", ",", ".", "'", "_"}) EXPECT_TRUE(real.setCharacterOffset("score", c, 4));
    auto all = make<BitmapText>(root.get(), real.font("score"), order);
    // The order holds 55 characters: 10 digits, 26 letters, "‹" and 18 marks. A character without
    // a glyph takes no room and draws nothing, so a lower count would reveal one that is missing.
    EXPECT_EQ(all->glyphCount(), 55u);
    auto minus = make<BitmapText>(root.get(), real.font("score"), "‹100", -5);
    EXPECT_EQ(minus->glyphCount(), 4u);
    EXPECT_EQ(logLines(), 0);
}

// A score pop-up: the glyphs wobble within the animation's bounds while a
// transition moves and fades the whole text, and the text is gone at the end.
TEST_F(BitmapTextTest, GlyphAnimationWobblesEachGlyphAndRemovesTheTextAtTheEnd) {
    auto text = make<BitmapText>(root.get(), fonts.font("tiny"), "‹100", -5);
    text->setPosition(160, 240);
    const auto rest = drawn();
    GlyphAnimations animations(clock);
    Transitions transitions;
    animations.animate(
        text,
        {.durationMs = 1000, .periodMs = 300, .xScale = 0.5f, .yScale = 0.5f, .x = 8, .y = 8, .removeAtEnd = true});
    // Runs for the same 1000 ms as the glyph animation, so both finish on the last frame.
    transitions.start(text, clock.nowMs(), {.to = {{Property::Y, 140}, {Property::Alpha, 0}}, .time = 1000});
    // The order matches: the clock moves first, then the transition places and fades the whole
    // text, then the glyphs are moved within it.
    const auto frame = [&](double ms) {
        clock.advance(ms);
        transitions.step(clock.nowMs());
        animations.step();
    };
    bool neighboursDiffer = false;
    for (int n = 1; n < 30; ++n) {
        frame(1000.0 / 30);
        const auto sprites = drawn();
        ASSERT_EQ(sprites.size(), rest.size());
        // The transition lifts the text from y 240 towards 140. Adding this rise back to a glyph's
        // y cancels that movement and leaves only the wobble to hold against the bound of 8.
        const float risen = 240 - text->y;
        for (size_t i = 0; i < sprites.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "frame " << n << ", glyph " << i);
            EXPECT_LE(std::fabs(sprites[i].centre.x - rest[i].centre.x), 8 + 1e-3);
            EXPECT_LE(std::fabs(sprites[i].centre.y + risen - rest[i].centre.y), 8 + 1e-3);
            EXPECT_GE(sprites[i].width, 0.5f * rest[i].width - 1e-3);
            EXPECT_LE(sprites[i].width, 1.5f * rest[i].width + 1e-3);
            EXPECT_NEAR(sprites[i].alpha, text->alpha, 1e-6);
        }
        // Staying in bounds would also hold if all the glyphs moved as one. At least one frame
        // must show the first two more than 1 unit apart in their horizontal shift.
        neighboursDiffer = neighboursDiffer || std::fabs((sprites[1].centre.x - rest[1].centre.x) -
                                                         (sprites[0].centre.x - rest[0].centre.x)) > 1;
    }
    EXPECT_FALSE(text->removed());
    // The 29 frames above stop short of the end. Advancing by what is left lands on 1000 without
    // relying on thirty rounded steps adding up to it.
    frame(1000 - clock.nowMs());
    EXPECT_TRUE(neighboursDiffer);
    EXPECT_TRUE(text->removed());
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_EQ(animations.running(), 0u);
}

TEST_F(BitmapTextTest, GlyphsRestBeforeTheDelayAndAfterAnAnimationThatKeepsTheText) {
    auto text = make<BitmapText>(root.get(), fonts.font("tiny"), "10");
    const auto rest = drawn();
    GlyphAnimations animations(clock);
    // Movement is confined to 200 to 700 ms, the delay plus the duration. `removeAtEnd` is not
    // set, so the text must outlive its animation.
    animations.animate(text, {.delayMs = 200, .durationMs = 500, .periodMs = 300, .x = 8, .y = 8});
    const auto atRest = [&] {
        const auto now = drawn();
        for (size_t i = 0; i < now.size(); ++i)
            if (std::fabs(now[i].centre.x - rest[i].centre.x) + std::fabs(now[i].centre.y - rest[i].centre.y) > 1e-4)
                return false;
        return true;
    };
    // The times are clock readings, not steps: going from 150 to 400 advances by 250. They fall
    // before the delay ends, in the middle of the wobble, and exactly at the end.
    for (const auto& [ms, still] : std::vector<std::pair<double, bool>>{{150, true}, {400, false}, {700, true}}) {
        SCOPED_TRACE(::testing::Message() << "at " << ms << " ms");
        clock.advance(ms - clock.nowMs());
        animations.step();
        EXPECT_EQ(atRest(), still);
    }
    EXPECT_FALSE(text->removed());
    EXPECT_EQ(animations.running(), 0u);
}

TEST_F(BitmapTextTest, ATextRemovedMidAnimationEndsItQuietly) {
    auto text = make<BitmapText>(root.get(), fonts.font("tiny"), "10");
    GlyphAnimations animations(clock);
    animations.animate(text, {.durationMs = 1000, .x = 8, .removeAtEnd = true});
    // Clearing the tree and dropping the test's own pointer leaves the animation as the only one
    // that still knows of the text. The next step, at 100 of 1000 ms, must end it without waiting
    // for its time to run out.
    root->clear();
    text.reset();
    clock.advance(100);
    animations.step();
    EXPECT_EQ(animations.running(), 0u);
}

// Particles are not dumped: an emitter says how many it has alive.
TEST_F(BitmapTextTest, DumpShowsBitmapTextsAndEmittersButNoParticles) {
    auto text = make<BitmapText>(root.get(), fonts.font("tiny"), "‹100", -5);
    text->setPosition(30, 40);
    Viewport viewport;
    ParticleSystem particles(*root, graphics, clock, viewport, trace);
    // A life of 1e6 ms keeps particles from dying during the test, so the live count equals the
    // number emitted.
    particles.createType("dot", {.lifeMs = 1e6});
    auto emitter = particles.createEmitter("jet", {.x = 12, .y = 34, .direction = 270});
    particles.attach("jet", "dot", {.perSecond = 10, .durationMs = 1000});
    emitter->start();
    clock.advance(250);
    particles.step();

    const auto dump = dumpTree(*root);
    ASSERT_EQ(dump["children"].size(), 2u);
    const auto& t = dump["children"][0];
    EXPECT_EQ(t["kind"], "bitmap_text");
    EXPECT_EQ(t["text"], "‹100");
    EXPECT_EQ(t["font"], "tiny");
    EXPECT_EQ(t["x"], 30);
    const auto& e = dump["children"][1];
    EXPECT_EQ(e["kind"], "emitter");
    EXPECT_EQ(e["name"], "jet");
    EXPECT_EQ(e["x"], 12);
    EXPECT_EQ(e["y"], 34);
    EXPECT_EQ(e["running"], true);
    // At 10 a second particles come 100 ms apart: those due at 0, 100 and 200 ms make 3 by 250 ms,
    // all from a single step.
    EXPECT_EQ(e["live"], 3);
    EXPECT_FALSE(e.contains("children"));
}
