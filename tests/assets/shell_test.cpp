/*
 * Checks what the menus and game screens need before they can draw: images at their shown sizes,
 * fonts that open and cover the interface text, and a settings seed of the right type. The font
 * tests share a fixture that starts SDL_ttf before each test and shuts it down after. fonts.json
 * ties them together: it maps face names to files and names the default and fallback fonts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_files.h"
#include "image_size.h"

namespace {

// The images the menus and game screens ask for, at the largest size each is shown.
const std::vector<image_size::Expected> shell_images = {
    {"images/bg_classroom.jpg", 380, 570, {1, 2, 4}},
    {"images/title_en.png", 246, 83},
    {"images/title_zh-Hant.png", 246, 83},
    {"images/title_zh-Hans.png", 246, 83},
    {"images/sound_on.png", 56, 56},
    {"images/sound_off.png", 56, 56},
    {"images/btn_abc1.png", 120, 72},
    {"images/btn_abc2.png", 120, 72},
    {"images/btn_123.png", 120, 72},
    {"images/btn_chn.png", 120, 72},
    {"images/btn_home.png", 60, 55},
    {"images/button/btn_play.png", 100, 109},
    {"images/button/btn_play_ovr.png", 100, 109},
    {"images/button/btn_champion.png", 100, 100},
    {"images/button/btn_player.png", 56, 56},
    {"images/button/btn_home.png", 64, 64},
    {"images/button/btn_home_ovr.png", 64, 64},
    {"images/button/btn_save.png", 64, 64},
    {"images/button/btn_save_ovr.png", 64, 64},
    {"images/button/btn_left.png", 60, 54},
    {"images/button/btn_right.png", 60, 54},
    {"images/button/btn_blank.png", 120, 40},
    {"images/button/btn_tryagain.png", 82, 34},
    {"images/button/btn_no.png", 82, 34},
};

// The Chinese interface strings, both scripts.
const std::vector<std::u32string> interface_chinese = {
    U"是",           U"否",           U"成人",       U"儿童", U"容易", U"中等", U"困難", U"困难", U"專家", U"专家",
    U"退出應用程序", U"退出应用程序", U"真的要退出", U"姓名", U"性別", U"年齡", U"年龄", U"國家", U"国家", U"城市",
};

class Fonts : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no font is opened without
    // the library.
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }

    // Returns null when the file can't be opened. The caller owns the font and must close it
    // before TearDown calls TTF_Quit.
    static TTF_Font* open(const std::string& file) {
        return TTF_OpenFont((asset_files::root() / "fonts" / file).c_str(), 16);
    }
};

}  // namespace

TEST(ShellImages, ShownSizes) {
    // Entries without a list of scales are checked at 1 and 2. The classroom background lists 4 as
    // well, so its "@4x" file must be 1520 by 2280.
    for (const auto& expected : shell_images) image_size::expect_variants(expected);
}

TEST_F(Fonts, EveryNamedFaceOpens) {
    const auto index = asset_files::read_json("fonts/fonts.json");
    // The font names the code asks for on either platform.
    for (const auto& name : {"system", "systemBold", "Helvetica-Bold", "HelveticaNeue-Light", "HelveticaNeue",
                             "Droid Sans", "Droid Sans Bold"})
        EXPECT_TRUE(index.at("faces").contains(name)) << name;
    // Collects the default, the fallback and the file of every face, including faces the list
    // above doesn't name. A file used by several faces is simply opened again.
    std::vector<std::string> files = {index.at("default"), index.at("fallback")};
    for (const auto& [name, file] : index.at("faces").items()) files.push_back(file);
    for (const auto& file : files) {
        TTF_Font* font = open(file);
        EXPECT_NE(font, nullptr) << file << ": " << TTF_GetError();
        // Closes only what opened, so that one bad file is reported and the loop goes on to the
        // rest.
        if (font) TTF_CloseFont(font);
    }
}

TEST_F(Fonts, FallbackCoversInterfaceChineseAndDefaultDoesNot) {
    const auto index = asset_files::read_json("fonts/fonts.json");
    TTF_Font* fallback = open(index.at("fallback"));
    TTF_Font* latin = open(index.at("default"));
    // Both fonts must be open before the glyph queries, which read through these pointers.
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(latin, nullptr);
    // The strings are UTF-32, so each element is one whole code point and can be looked up
    // directly. A failure prints it in hex.
    for (const auto& text : interface_chinese)
        for (char32_t c : text)
            EXPECT_TRUE(TTF_GlyphIsProvided32(fallback, c)) << "fallback lacks U+" << std::hex << unsigned(c);
    // The engine only falls back for glyphs the face lacks; Latin text stays in the default.
    EXPECT_FALSE(TTF_GlyphIsProvided32(latin, U'中'));
    // Shows that the default font does answer for Latin letters; without it, a font with no glyphs
    // at all would pass the check above.
    EXPECT_TRUE(TTF_GlyphIsProvided32(latin, U'a'));
    TTF_CloseFont(fallback);
    TTF_CloseFont(latin);
}

TEST(ShellSeeds, SettingIsAnObject) {
    // Only the type is fixed: an empty object passes, while a missing or malformed file makes
    // read_json throw.
    EXPECT_TRUE(asset_files::read_json("setting.json").is_object());
}
