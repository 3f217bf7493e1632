#include <gtest/gtest.h>

#include "engine/display/dump.h"
#include "headless_runtime.h"

using namespace engine;

// The app registers the one step; emitters then run on the runtime's clock,
// in a layer of their own above the screens' layers and below the alerts.
TEST(RuntimeEffects, EmittersRunOnTheFrameStepAboveTheAppLayerAndBelowTheOverlay) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    rt->onFrame([&fx = rt->effects()](const FrameEvent&) { fx.step(); });
    auto& particles = rt->effects().particles();
    particles.createType("dot", {.image = "n.png", .lifeMs = 1e6});
    auto emitter = particles.createEmitter("e", {.x = 160, .y = 240});
    particles.attach("e", "dot", {.perSecond = 10, .durationMs = 10000});
    emitter->start();
    runFrames(*rt, 1000);
    EXPECT_EQ(emitter->live(), 11u);  // born at 0, 100, ..., 1000 ms

    const auto& layers = rt->stage().children();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[1].get(), &rt->appLayer());
    EXPECT_EQ(layers[2].get(), emitter->parent());
    EXPECT_EQ(layers[3].get(), &rt->overlay());
    EXPECT_EQ(dumpTree(rt->stage())["children"][2]["children"][0]["name"], "e");
}
