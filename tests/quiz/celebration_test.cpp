// The score pop-up and the rocket flight, on a headless runtime whose effects
// step once a frame as start-up has them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/effects/effects.h"
#include "headless_runtime.h"
#include "quiz/celebration.h"
#include "quiz/lib_particle_jet.h"
#include "shell/app.h"

namespace {

class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        app.W = 320;
        app.H = 480;
        app.sounds.load(rt->audio());
        app.FXLibrary = pebbleward::lib_particle_jet(rt->effects().particles());
        app.FXLibrary.Initialize();
        rt->onFrame([&effects = rt->effects()](const engine::FrameEvent&) { effects.step(); });
        pebbleward::registerScoreFont(app);
    }

    std::vector<std::shared_ptr<engine::BitmapText>> popups() const {
        std::vector<std::shared_ptr<engine::BitmapText>> found;
        for (const auto& obj : rt->overlay().children())
            if (auto text = std::dynamic_pointer_cast<engine::BitmapText>(obj)) found.push_back(text);
        return found;
    }
    std::shared_ptr<engine::Emitter> jet() const { return rt->effects().particles().emitter("MyEmitter"); }

    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "320x480");
    pebbleward::App app{*rt};
    std::shared_ptr<engine::Group> layer = engine::make<engine::Group>(&rt->appLayer());
};

TEST_F(Celebration, APopupShowsEveryGlyphRisesFadesAndIsGoneAfterOneSecond) {
    pebbleward::showScorePopup(app, 100, 300, "-100");
    pebbleward::showScorePopup(app, 100, 300, "+250");
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_EQ(popups()[0]->glyphCount(), 4u) << "the minus is a glyph of the font";
    EXPECT_EQ(popups()[1]->glyphCount(), 4u);
    EXPECT_EQ(rt->trace().events().back()["file"], "sound/score.mp3");

    runFrames(*rt, 500);
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_NEAR(popups()[0]->y, 250, 4);
    EXPECT_NEAR(popups()[0]->alpha, 0.5f, 0.05f);
    runFrames(*rt, 500 + rt->frameMs());
    EXPECT_TRUE(popups().empty());
}

// The rocket flies at its speed a frame on a wave of the app's clock, the
// jet behind and below it; after 4000 ms it stays, and the jet stops.
TEST_F(Celebration, TheRocketFliesOnAWaveTrailingItsJetForFourSeconds) {
    auto flight = pebbleward::flyRocket(app, *layer, 3);
    ASSERT_EQ(layer->numChildren(), 1u);
    auto rocket = layer->children().front();
    ASSERT_TRUE(jet() && jet()->running());

    runFrames(*rt, 2000);
    EXPECT_NEAR(rocket->x, 60 + 3 * 60, 3);
    EXPECT_NEAR(rocket->y, 240 + std::cos(rt->nowMs() / 500) * 25, 0.01);
    EXPECT_FLOAT_EQ(jet()->x, rocket->x - 30);
    EXPECT_FLOAT_EQ(jet()->y, rocket->y + 20);
    EXPECT_GT(jet()->live(), 40u) << "flame and smoke both stream";

    runFrames(*rt, 2000 + rt->frameMs());
    EXPECT_FALSE(jet()->running());
    const float restX = rocket->x;
    runFrames(*rt, 500);
    EXPECT_FLOAT_EQ(rocket->x, restX);
    EXPECT_GT(jet()->live(), 0u) << "the smoke lives out its life";
}

// The first win of a run makes the emitter; the next reuses it with its
// streams, and a level left mid-flight stops the jet at once.
TEST_F(Celebration, TheNextFlightReusesTheEmitterAndLeavingStopsTheJet) {
    auto first = pebbleward::flyRocket(app, *layer, 4);
    const auto emitter = jet();
    runFrames(*rt, 4100);
    first.reset();

    auto second = pebbleward::flyRocket(app, *layer, 3);
    EXPECT_EQ(jet(), emitter);
    EXPECT_TRUE(jet()->running());
    runFrames(*rt, 500);
    EXPECT_TRUE(std::any_of(jet()->particles().begin(), jet()->particles().end(), [](const engine::Particle& p) {
        return p.type->name == "JetFlame";
    })) << "the flame is still attached";

    layer->clear();  // the level empties its layers as it leaves
    second.reset();
    EXPECT_FALSE(jet()->running());
    runFrames(*rt, 300);  // nothing moves the removed rocket; the sanitizers watch
}

}  // namespace
