/*
 * These tests drive the chooser behind the play button with injected taps and key presses, and
 * judge it by the trace, the scene list and the frame clock. The fixture gives each test its own
 * runtime and app, so start() has to come first to put the main menu on the stage. One test then
 * goes through the buttons in a single run, returning to the chooser in between, which is why
 * sounds are compared with a count taken just before each tap.
 */
#include <gtest/gtest.h>

#include "engine/widgets/alerts.h"
#include "started_app.h"

using MenuChooser = StartedApp;

TEST_F(MenuChooser, EveryChooserButtonReachesItsSceneWithA200msSlide) {
    start();
    for (const char* name : {"scr_letter_level", "scr_sml_alphabet", "scr_roma_number", "scr_chinese"})
        rt->scenes().add(name, [] { return std::make_unique<StandInScene>(); });
    tap("btn_play");
    runFrames(*rt, 150);
    ASSERT_EQ(rt->scenes().currentName(), "scene_play");

    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"btn_abc1", "scr_letter_level"},
                 {"btn_abc2", "scr_sml_alphabet"},
                 {"btn_123", "scr_roma_number"},
                 {"btn_chinese", "scr_chinese"},
                 {"btn_home", "scr_main"}};
    for (const auto& c : cases) {
        const size_t sounds = traced("sound").size();
        tap(c.button);
        EXPECT_EQ(traced("sound").size(), sounds + 1) << c.button;  // the tap sound
        EXPECT_FALSE(rt->scenes().exists("scene_play")) << c.button;
        EXPECT_EQ(msUntilTheChangeEnds(), 200) << c.button;  // on the frame it is due, not one later
        EXPECT_EQ(traced("scene").back()["name"], c.scene) << c.button;
        EXPECT_TRUE(rt->audio().isPlaying(1) && !rt->audio().isPaused(1)) << c.button;

        if (std::string(c.scene) != "scr_main") {
            rt->scenes().gotoScene("scene_play");  // as the tracing screens return
            runFrames(*rt, 50);
            EXPECT_FALSE(rt->scenes().exists(c.scene));
        }
    }
    // Channel 1 is counted over the whole run, so arriving home in the last case must not have
    // started the music again.
    EXPECT_EQ(musicPlays(), 1u);
}

TEST_F(MenuChooser, TheBackKeyGoesHomeAsTheHomeButtonDoes) {
    start();
    tap("btn_play");
    msUntilTheChangeEnds();
    // Taken after the play button's own sound, so the one more expected below belongs to the back
    // key.
    const size_t sounds = traced("sound").size();
    rt->injectKey("back", true);
    rt->injectKey("back", false);
    EXPECT_EQ(msUntilTheChangeEnds(), 200);
    EXPECT_EQ(rt->scenes().currentName(), "scr_main");
    EXPECT_EQ(traced("sound").size(), sounds + 1);  // the tap sound
    EXPECT_FALSE(rt->alerts().open()) << "the menu's exit dialog waits for a press of its own";
}
