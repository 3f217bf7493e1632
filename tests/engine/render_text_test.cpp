#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/sdl/utf8_runs.h"
#include "render_fixture.h"

using engine::TextStyle;

namespace {

// The checkout's shipped resources, with the fonts table.
const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

float widthOf(engine::Screen& s, const std::string& text, float size = 20, const std::string& font = "system") {
    auto texture = s.graphics().text(TextStyle{font, size, {0, 0, 0, 1}}, text);
    return texture ? texture->width() : 0;
}

}  // namespace

TEST_F(RenderTest, TextSizeFollowsTheTextAndTheFontSizeOnEveryScreen) {
    auto& sharp = open({640, 960}, kAssets);
    EXPECT_EQ(sharp.graphics().text(TextStyle{"system", 20}, ""), nullptr);
    const float one = widthOf(sharp, "A"), four = widthOf(sharp, "AAAA"), big = widthOf(sharp, "A", 40);
    EXPECT_GT(one, 0);
    EXPECT_GT(four, 3 * one);
    EXPECT_NEAR(big, 2 * one, 1);
    auto tall = sharp.graphics().text(TextStyle{"system", 40}, "A"),
         small = sharp.graphics().text(TextStyle{"system", 20}, "A");
    EXPECT_NEAR(tall->height(), 2 * small->height(), 1);
    // An unknown face uses the default one.
    EXPECT_GT(widthOf(sharp, "Hello", 20, "NoSuchFace"), 0);

    // Rendered at the screen's density, measured in content units: the same size at scale 1 and 2.
    const float atTwo = widthOf(sharp, "Hello world");
    auto& plain = open({320, 480}, kAssets);
    // Hinting differs a little between pixel sizes.
    EXPECT_NEAR(widthOf(plain, "Hello world"), atTwo, 0.03 * atTwo);
}

TEST_F(RenderTest, TextDrawsInItsColour) {
    auto& s = open({320, 480}, kAssets);
    auto text = engine::make<engine::Text>(root.get(), s.graphics(), "III", TextStyle{"system", 60, {1, 0, 0, 1}});
    text->setPosition(160, 240);
    draw();
    int red = 0;
    for (int y = 210; y < 270; ++y)
        for (int x = 130; x < 190; ++x) red += near(pixel(x, y), kRed, 40) ? 1 : 0;
    EXPECT_GT(red, 100);
}

TEST_F(RenderTest, ChineseCharactersComeFromTheFallbackFont) {
    if (!std::filesystem::exists(kAssets / "fonts" / "fonts.json")) GTEST_SKIP() << "no shipped fonts table";
    auto& s = open({640, 960}, kAssets);
    // A CJK glyph is one em wide; a missing-glyph box of the Latin face would not be.
    const float han = widthOf(s, "中");
    EXPECT_NEAR(han, 20, 1.5);
    EXPECT_NEAR(widthOf(s, "A中"), widthOf(s, "A") + han, 1.5);
    EXPECT_NEAR(widthOf(s, "中文"), 2 * han, 1.5);
    EXPECT_EQ(logLines(), 0);
}

TEST(TextRuns, SplitWhereTheFontChanges) {
    // Font 1 for ideographs; anything else stays in the current font, like a space both faces have.
    const auto fontFor = [](char32_t cp, int current) {
        if (cp >= 0x4E00 && cp <= 0x9FFF) return 1;
        return cp == ' ' && current >= 0 ? current : 0;
    };
    using Runs = std::vector<std::vector<size_t>>;  // begin, end, font
    const struct {
        std::string text;
        Runs runs;
    } cases[] = {
        {"", {}},
        {"ab", {{0, 2, 0}}},
        {"a\xC3\xA9中b", {{0, 3, 0}, {3, 6, 1}, {6, 7, 0}}},
        {"中 文", {{0, 7, 1}}},
        // A stray continuation byte and a cut sequence are one replacement character each.
        {"\x80中\xE4\xB8", {{0, 1, 0}, {1, 4, 1}, {4, 6, 0}}},
    };
    for (const auto& c : cases) {
        Runs got;
        for (const auto& r : engine::sdl::splitRuns(c.text, fontFor)) got.push_back({r.begin, r.end, size_t(r.font)});
        EXPECT_EQ(got, c.runs) << c.text;
    }
}
