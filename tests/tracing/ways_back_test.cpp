// The ways off a board and off a screen: the back key does what the screen's
// own back or home button does, and a board gives the music back as it was.

#include "tracing_fixture.h"

namespace {

struct BackCase {
    const char* screen;
    std::vector<std::string> taps;  // what is open when the key comes
    const char* leadsTo;            // the scene shown after it: the same screen when a board closes
    const char* shownAfter;         // an object that is then on screen
};

TEST_F(TracingTest, TheBackKeyClosesABoardOrGoesHome) {
    const BackCase cases[] = {
        {"scr_letter_level", {"3"}, "scr_letter_level", "3"},
        {"scr_letter_level", {}, "scene_play", nullptr},
        {"scr_sml_alphabet", {}, "scene_play", nullptr},
        {"scr_roma_number", {"9"}, "scr_roma_number", "9"},
        {"scr_roma_number", {}, "scene_play", nullptr},
        {"scr_chinese", {"btn_right", "16"}, "scr_chinese", "btn_left"},  // back to the page it came from
        {"scr_chinese", {"btn_right"}, "scene_play", nullptr},
        {"scr_chinese", {"4"}, "scr_chinese", "btn_right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.taps.empty() ? "" : " after " + c.taps.back()));
        start();
        open(c.screen);
        for (const auto& t : c.taps) tap(t);
        const size_t sounds = events("sound").size();
        rt->injectKey("back", true);
        rt->injectKey("back", false);
        runFrames(*rt, 300);
        EXPECT_EQ(rt->scenes().currentName(), c.leadsTo);
        ASSERT_EQ(events("sound").size(), sounds + 1);
        EXPECT_EQ(events("sound").back()["file"], "sound/tapsound.mp3");
        EXPECT_FALSE(find("btn_back")) << "no board is left open";
        if (c.shownAfter) {
            EXPECT_TRUE(find(c.shownAfter));
        }
        EXPECT_FALSE(rt->audio().isPaused(1));
    }
}

// Switched off on the menu, the music stays off through a board; playing, it
// plays again after one, whichever way the board is left.
TEST_F(TracingTest, ABoardGivesTheMusicBackAsItWas) {
    struct Case {
        bool musicOn;
        const char* screen;
        const char* character;
        const char* leaveBy;  // the board's back button, or the Chinese home button beneath it
    } cases[] = {
        {true, "scr_letter_level", "1", "btn_back"},
        {false, "scr_letter_level", "1", "btn_back"},
        {true, "scr_chinese", "2", "btn_home"},
        {false, "scr_chinese", "2", "btn_home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.musicOn ? " music on" : " music off"));
        start();
        if (!c.musicOn) rt->audio().pause(1);
        open(c.screen);
        tap(c.character);
        EXPECT_TRUE(rt->audio().isPaused(1));
        if (std::string(c.leaveBy) == "btn_home")
            tapAt({app->W / 2, app->H - 30});  // beneath the board's background
        else
            tap(c.leaveBy);
        runFrames(*rt, 300);
        EXPECT_EQ(rt->audio().isPaused(1), !c.musicOn);
    }
}

}  // namespace
