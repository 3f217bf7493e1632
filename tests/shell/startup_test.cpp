// The start-up's order: the first frame comes before anything that the first
// screens don't show, and all of it is there before the main menu needs it.

#include <gtest/gtest.h>

#include "app/compose.h"
#include "engine/render/screen.h"
#include "headless_runtime.h"
#include "shell/app.h"
#include "shell/startup.h"

namespace {

class StartUp : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "640x960");
    pebbleward::App app{*rt};

    void start() {
        pebbleward::composeApp(app);
        pebbleward::startApp(app);
    }
    bool jetLoaded() const { return rt->effects().particles().type("JetFlame") != nullptr; }
};

TEST_F(StartUp, TheSoundsAndTheJetLoadOnceTheFirstFrameIsOnTheScreen) {
    start();
    EXPECT_FALSE(app.sounds.Music || app.sounds.tapSound || jetLoaded());
    EXPECT_EQ(rt->screen().pictures().decodes, 0u);
    rt->stepFrame();
    EXPECT_TRUE(app.sounds.Music && app.sounds.tapSound && app.sounds.Snd_Score && jetLoaded());
    runFrames(*rt, 300);
    EXPECT_TRUE(rt->audio().isPlaying(pebbleward::kMusicChannel));
}

// Five frames a second: the first comes after the 200 ms, and the menu still finds them.
TEST(StartUpAtALowFrameRate, TheMenuFindsThemWhenItsTimerFallsDueInTheFirstFrame) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "640x960", {{"fps", "5"}});
    pebbleward::App app{*rt};
    pebbleward::composeApp(app);
    pebbleward::startApp(app);
    rt->stepFrame();
    EXPECT_TRUE(rt->audio().isPlaying(pebbleward::kMusicChannel));
}

}  // namespace
