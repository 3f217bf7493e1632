/*
 * The main menu's opening, seeded documents, music, animations, exit dialog and ways out are
 * checked here on a clock that advances as frames are stepped. Tests that need a finished menu
 * call start(), while those that time the opening or the first animation call composeApp and
 * startApp themselves and step from zero. Results are read from the trace, from the documents
 * folder and from objects looked up on the stage by id.
 */
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "engine/widgets/alerts.h"
#include "shell/language.h"
#include "shell/toggle.h"
#include "started_app.h"

namespace {

class MainMenu : public StartedApp {
protected:
    // Each wait of 300 ms outlasts the 200 ms slide between the two scenes. The ASSERT ends only
    // this helper, not the test that called it, so a failed return is reported but the caller
    // carries on.
    void toChooserAndBack() {
        tap("btn_play");
        runFrames(*rt, 300);
        tap("btn_home");
        runFrames(*rt, 300);
        ASSERT_EQ(rt->scenes().currentName(), "scr_main");
    }
    std::optional<std::string> document(const std::string& name) const {
        return rt->folders().read(engine::Folder::Documents, name);
    }
};

}  // namespace

TEST_F(MainMenu, OpensAbout200msAfterLoadingWithTheBannerAskedAndLangSet) {
    pebbleward::composeApp(app);
    pebbleward::startApp(app);
    // Stops 50 ms short of the 200 ms wait, so neither the ads nor the first scene may have
    // appeared. The next 450 ms bring the total to the 600 ms that start() runs.
    runFrames(*rt, 150);
    EXPECT_TRUE(traced("ad").empty());
    EXPECT_EQ(rt->scenes().current(), nullptr);

    runFrames(*rt, 450);
    const auto ads = traced("ad");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_NEAR(ads[0]["t"].get<double>(), 200, rt->frameMs());
    EXPECT_EQ(ads[0]["provider"], "admob");
    EXPECT_EQ(ads[0]["unit"], app.myapp.appID);
    EXPECT_EQ(ads[1]["kind"], "banner");
    EXPECT_EQ(ads[1]["x"], 0);
    EXPECT_EQ(ads[1]["y"], 0);
    EXPECT_FALSE(find("ad_banner"));  // the placeholder strip only with the setting "ads"

    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "scr_main");
    EXPECT_EQ(app.lang, pebbleward::chooseLanguage(rt->device()));
    EXPECT_EQ(app.translations.text("exit", "en"), "Exit the Application");
    EXPECT_FLOAT_EQ(app.W, 320);
    EXPECT_FLOAT_EQ(app.H, 480);
}

TEST_F(MainMenu, TheStartUpZoomEndsAt500msAndTouchesWorkFromThatFrame) {
    pebbleward::composeApp(app);
    pebbleward::startApp(app);
    while (!rt->scenes().changing()) rt->stepFrame();
    EXPECT_EQ(rt->nowMs(), 200);
    // The change begins at 200 ms and lasts 300, so the clock stands at 500 when the button is
    // tapped with no spare frame in between.
    EXPECT_EQ(msUntilTheChangeEnds(), 300);
    tap("btn_play");
    EXPECT_EQ(rt->scenes().currentName(), "scene_play");
}

TEST_F(MainMenu, SeedsItsDocumentsFromTheShippedFilesOnceAndNeverAgain) {
    // Only this file exists before the start, so the test covers both cases: a file already there
    // keeps its content whatever that is, and the absent ranking_data.json is copied from the
    // resources.
    rt->folders().write(engine::Folder::Documents, "setting.json", "");  // seeded before, and damaged since
    start();
    EXPECT_EQ(document("setting.json"), "");
    EXPECT_EQ(document("ranking_data.json"), rt->folders().read(engine::Folder::Resource, "ranking_data.json"));

    // A changed copy has to survive the menu being entered again, not just the first start.
    rt->folders().write(engine::Folder::Documents, "ranking_data.json", "[{\"rank\":1}]");
    toChooserAndBack();
    EXPECT_EQ(document("setting.json"), "");
    EXPECT_EQ(document("ranking_data.json"), "[{\"rank\":1}]");
}

TEST_F(MainMenu, ReturningNeitherRestartsNorDoublesTheMusic) {
    start();
    EXPECT_EQ(musicPlays(), 1u);
    toChooserAndBack();
    toChooserAndBack();
    EXPECT_EQ(musicPlays(), 1u);
    EXPECT_TRUE(rt->audio().isPlaying(1));
    EXPECT_FALSE(rt->audio().isPaused(1));
    EXPECT_FALSE(rt->scenes().exists("scene_play"));
}

TEST_F(MainMenu, SoundSwitchPausesAndResumesTheMusicAndShowsItOnReturn) {
    start();
    // Looks the switch up on each call, because a pointer kept across a trip to the chooser could
    // still be the toggle of the menu that was left.
    auto soundSwitch = [&] { return std::dynamic_pointer_cast<pebbleward::Toggle>(find("btn_sound")); };
    ASSERT_TRUE(soundSwitch());
    EXPECT_TRUE(soundSwitch()->state());

    tap("btn_sound");
    EXPECT_TRUE(rt->audio().isPaused(1));
    ASSERT_EQ(traced("pause").size(), 1u);
    EXPECT_EQ(traced("pause")[0]["channel"], 1);

    toChooserAndBack();
    EXPECT_FALSE(soundSwitch()->state());  // still paused, and it says so
    EXPECT_TRUE(rt->audio().isPaused(1));

    tap("btn_sound");
    EXPECT_FALSE(rt->audio().isPaused(1));
    ASSERT_EQ(traced("resume").size(), 1u);
    EXPECT_EQ(musicPlays(), 1u);
}

TEST_F(MainMenu, ChampionBlinksThreeTimesAndBothBigButtonsPulseAndRock) {
    pebbleward::composeApp(app);
    pebbleward::startApp(app);
    runFrames(*rt, 200);  // the menu is made on this frame
    auto play = find("btn_play"), champion = find("btn_champion");
    ASSERT_TRUE(play && champion);

    std::vector<float> alphas, scales, rotations;
    for (int frame = 0; frame < 100; ++frame) {
        rt->stepFrame();
        alphas.push_back(champion->alpha);
        scales.push_back(play->xScale);
        rotations.push_back(play->rotation);
        EXPECT_FLOAT_EQ(play->xScale, play->yScale);
        EXPECT_FLOAT_EQ(champion->xScale, play->xScale);
        EXPECT_FLOAT_EQ(champion->rotation, play->rotation);
    }
    int dips = 0;
    // A dip is a frame lower than the one before and not higher than the one after. The uneven
    // comparison counts a flat bottom once: in 1, 0.5, 0.5, 1 the first 0.5 qualifies and the
    // second does not, as it is no lower than its neighbour.
    for (size_t i = 1; i + 1 < alphas.size(); ++i) dips += alphas[i] < alphas[i - 1] && alphas[i] <= alphas[i + 1];
    EXPECT_EQ(dips, 3);
    // The three blinks take 900 ms. With a frame of 20 ms this gives 45, and alphas[45] is
    // recorded after 46 frames, at 920 ms, when the button must be fully opaque again.
    const size_t blinkFrames = static_cast<size_t>(900 / rt->frameMs());
    EXPECT_FLOAT_EQ(alphas[blinkFrames], 1);
    EXPECT_FALSE(app.blinkTrans);

    const auto [minScale, maxScale] = std::minmax_element(scales.begin(), scales.end());
    // The tolerance is there because frames sample the curve at fixed steps and may miss its exact
    // peak.
    EXPECT_NEAR(*minScale, 0.9f, 0.005f);
    EXPECT_NEAR(*maxScale, 1.1f, 0.005f);
    const auto [minTurn, maxTurn] = std::minmax_element(rotations.begin(), rotations.end());
    EXPECT_NEAR(*minTurn, -12, 0.1);
    EXPECT_NEAR(*maxTurn, 12, 0.1);
}

TEST_F(MainMenu, BackKeyOpensOneExitDialogInTheLanguageAndOkEndsTheApp) {
    start();
    struct Case {
        const char* lang;
        const char* title;
        const char* message;
    } cases[] = {{"en", "Exit the Application", "Really Want to Exit?"},
                 {"zh-Hant", "退出應用程序", "真的要退出"},
                 {"zh-Hans", "退出应用程序", "真的要退出"}};
    for (const auto& c : cases) {
        app.lang = c.lang;
        // Leaving and returning makes the menu take up the language just set, so its title picture
        // can be checked along with the dialog.
        toChooserAndBack();
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Image>(find("title"))->file(),
                  std::string("images/title_") + c.lang + ".png");

        const size_t before = traced("alert").size();
        rt->injectKey("back", true);
        rt->injectKey("back", false);
        const auto alerts = traced("alert");
        ASSERT_EQ(alerts.size(), before + 1) << c.lang;  // one press, one dialog
        EXPECT_EQ(alerts.back()["title"], c.title);
        EXPECT_EQ(alerts.back()["message"], c.message);
        EXPECT_EQ(alerts.back()["buttons"], nlohmann::json({"OK", "Cancel"}));

        // Buttons count from 1 in the order listed, so 2 is Cancel. It closes the dialog without
        // ending the app, which leaves the menu ready for the next language.
        ASSERT_TRUE(rt->alerts().press(2));
        EXPECT_FALSE(rt->alerts().open());
        EXPECT_FALSE(rt->exiting());
    }
    rt->injectKey("back", true);
    rt->injectKey("back", true);  // a second press while the dialog shows
    ASSERT_EQ(rt->alerts().open(), true);
    // A single press must leave nothing open, which shows that the second back key did not stack
    // another dialog under the first.
    ASSERT_TRUE(rt->alerts().press(1));
    EXPECT_FALSE(rt->alerts().open());
    EXPECT_TRUE(rt->exiting());
}

TEST_F(MainMenu, ChampionAndPlayerLeadToTheirScreens) {
    start();
    for (const auto& [button, screen] :
         {std::pair{"btn_player", "scr_playerinfo"}, std::pair{"btn_champion", "scene_wordpower"}}) {
        const size_t sounds = traced("sound").size();
        tap(button);
        // After 50 ms the menu must already be gone, and by 150 ms in all the new screen must be
        // in the trace.
        runFrames(*rt, 50);
        EXPECT_EQ(traced("sound").size(), sounds + 1) << button;  // the tap sound
        EXPECT_FALSE(find("btn_play")) << button;
        EXPECT_FALSE(rt->scenes().exists("scr_main")) << button;
        runFrames(*rt, 100);
        EXPECT_EQ(traced("scene").back()["name"], screen);
        tap("btn_home");
        runFrames(*rt, 300);
    }
}
