/*
 * Runs the shell's helpers against a real headless runtime whose clock moves only as frames are
 * stepped. The blink tests step frames and watch an object's alpha together with app.blinkTrans,
 * which is set while a blink runs and clear once it has ended. The file tests compare the
 * documents folder with the shipped resources and count trace events. The shuffle tests need no
 * runtime, just seeded generators.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/display/shapes.h"
#include "headless_runtime.h"
#include "shell/app.h"
#include "shell/utility.h"

using namespace pebbleward;

namespace {

class ShellUtility : public ::testing::Test {
protected:
    // Must stay above app, which is built on *rt: members are constructed in this order and
    // destroyed in reverse, so the runtime outlives the app.
    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    App app{*rt};

    std::shared_ptr<engine::Rect> square() {
        auto r = engine::make<engine::Rect>(&rt->stage(), 10.f, 10.f);
        return r;
    }
    std::filesystem::path documents() const { return rt->folders().root(engine::Folder::Documents); }
    // Relies on makeHeadlessRuntime turning on keepEvents. The count covers everything recorded so
    // far, so tests compare a value taken before a call with one taken after it.
    int traced(const std::string& ev) const {
        const auto& events = rt->trace().events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e["ev"] == ev; }));
    }
};

}  // namespace

TEST_F(ShellUtility, CleanGroupEmptiesNestedGroupsInOnePassAndIgnoresNothing) {
    auto layer = engine::make<engine::Group>(&rt->stage());
    auto inner = engine::make<engine::Group>(layer.get());
    auto deep = engine::make<engine::Rect>(inner.get(), 5.f, 5.f);
    auto top = engine::make<engine::Rect>(layer.get(), 5.f, 5.f);

    CleanGroup(layer.get());
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(inner->removed());
    EXPECT_TRUE(deep->removed());
    EXPECT_TRUE(top->removed());
    EXPECT_FALSE(layer->removed());  // the group stays, empty

    // Neither an already empty group nor null may crash; there is nothing else to check.
    CleanGroup(layer.get());
    CleanGroup(nullptr);
}

TEST_F(ShellUtility, BlinkIsThreeDipsTo02In900msAndEndsAtFullAlpha) {
    auto obj = square();
    // Starts away from 1 to show that startBlinking sets full alpha at once, before any frame
    // runs.
    obj->alpha = 0.5f;
    startBlinking(app, obj);
    EXPECT_FLOAT_EQ(obj->alpha, 1);

    std::vector<float> seen;
    for (double t = 0; t < 1000; t += rt->frameMs()) {
        rt->stepFrame();
        seen.push_back(obj->alpha);
    }
    int dips = 0;
    // A dip is a sample below the one before and not above the one after. A flat bottom counts
    // once: in 0.4, 0.2, 0.2, 0.4 only the first 0.2 is below its predecessor.
    for (size_t i = 1; i + 1 < seen.size(); ++i) dips += seen[i] < seen[i - 1] && seen[i] <= seen[i + 1];
    EXPECT_EQ(dips, 3);
    // Sampled once a frame, the lowest alpha seen is within a frame's fade of 0.2.
    EXPECT_NEAR(*std::min_element(seen.begin(), seen.end()), 0.2f, 0.8f * rt->frameMs() / 150);
    EXPECT_FLOAT_EQ(obj->alpha, 1);
    EXPECT_FALSE(app.blinkTrans);
}

TEST_F(ShellUtility, ANewBlinkStopsTheOldOneWhereItIs) {
    auto a = square(), b = square();
    startBlinking(app, a);
    runFrames(*rt, 100);
    const float stoppedAt = a->alpha;
    // Strictly between the two ends of the fade, so the later equality checks would notice both a
    // fade that went on and a reset to 1.
    ASSERT_GT(stoppedAt, 0.2f);
    ASSERT_LT(stoppedAt, 1.0f);

    startBlinking(app, b);
    runFrames(*rt, 450);  // halfway through b's blink
    EXPECT_FLOAT_EQ(a->alpha, stoppedAt);
    EXPECT_TRUE(app.blinkTrans);
    // Brings b to 950 ms, just past its 900 ms blink.
    runFrames(*rt, 500);
    EXPECT_FLOAT_EQ(a->alpha, stoppedAt);
    EXPECT_FLOAT_EQ(b->alpha, 1);
    EXPECT_FALSE(app.blinkTrans);
}

TEST_F(ShellUtility, BlinkingTheBlinkingObjectRestartsItsThreeCycles) {
    auto a = square();
    startBlinking(app, a);
    runFrames(*rt, 600);
    startBlinking(app, a);
    EXPECT_FLOAT_EQ(a->alpha, 1);
    // Now 1200 ms after the first start but only 600 ms after the second, so a blink that kept its
    // old end would be over.
    runFrames(*rt, 600);
    EXPECT_TRUE(app.blinkTrans);  // a fresh 900 ms, not the rest of the old one
    runFrames(*rt, 350);
    EXPECT_FALSE(app.blinkTrans);
}

TEST_F(ShellUtility, BlinkOfAnObjectThatLeavesTheStageEndsQuietly) {
    auto a = square();
    startBlinking(app, a);
    runFrames(*rt, 100);
    a->removeSelf();
    // Runs past the 900 ms at which the blink would have ended, with its object already off the
    // stage.
    runFrames(*rt, 1000);
    startBlinking(app, square());  // cancels a handle that is long gone
    runFrames(*rt, 1000);
    EXPECT_FALSE(app.blinkTrans);
}

TEST(ShellShuffle, KeepsTheElementsAndTouchesOnlyTheRange) {
    std::mt19937 random(7);
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 1);
    for (int round = 0; round < 50; ++round) {
        // Positions count from 1 and include both ends: 3 to 8 covers items[2] to items[7], so
        // indices 0, 1, 8 and 9 must keep their values.
        shuffle(items, 3, 8, random);
        EXPECT_EQ(items[0], 1);
        EXPECT_EQ(items[1], 2);
        EXPECT_EQ(items[8], 9);
        EXPECT_EQ(items[9], 10);
        // Sorts a copy, so that the next round shuffles the order this one left.
        auto sorted = items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    const auto before = items;
    // A range of one position and a reversed range both leave the order alone.
    shuffle(items, 4, 4, random);
    shuffle(items, 6, 2, random);
    EXPECT_EQ(items, before);
}

TEST(ShellShuffle, EveryOrderIsEquallyLikely) {
    std::mt19937 random(11);
    const int runs = 12000;
    int swapped = 0;
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> two{1, 2};
        shuffle(two, 1, 2, random);
        swapped += two[0] == 2;
        std::vector<int> three{1, 2, 3};
        shuffle(three, 1, 3, random);
        ++orders[three];
    }
    // Allows 6000 plus or minus 360 swaps; the six orders below get 2000 plus or minus 240 each.
    // The fixed seed makes the generator's sequence the same in every run.
    EXPECT_NEAR(swapped, runs / 2, runs * 0.03);
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, runs / 6, runs * 0.02);
}

TEST_F(ShellUtility, SetupFileCopiesTheShippedFileOnceAndNeverAgain) {
    const auto shipped = rt->folders().read(engine::Folder::Resource, "levels.json");
    // Without this, a missing resource would let the comparison below pass with nothing on both
    // sides.
    ASSERT_TRUE(shipped);
    setup_FILE(rt->folders(), "levels.json");
    EXPECT_EQ(rt->folders().read(engine::Folder::Documents, "levels.json"), shipped);

    rt->folders().write(engine::Folder::Documents, "levels.json", "");  // even an empty document stays
    // Counted after the test's own write. The text check alone would miss a rewrite with the same
    // empty content.
    const int writes = traced("write");
    setup_FILE(rt->folders(), "levels.json");
    EXPECT_EQ(rt->folders().read(engine::Folder::Documents, "levels.json"), "");
    EXPECT_EQ(traced("write"), writes);

    setup_FILE(rt->folders(), "not_shipped.json");
    EXPECT_FALSE(std::filesystem::exists(documents() / "not_shipped.json"));
}

TEST_F(ShellUtility, JsonFileReadsWholeTextOrNothingWithoutCreatingTheFile) {
    // With no folder given, the text comes from the resources.
    EXPECT_EQ(jsonFile(rt->folders(), "setting.json"), rt->folders().read(engine::Folder::Resource, "setting.json"));
    EXPECT_FALSE(jsonFile(rt->folders(), "missing.json", engine::Folder::Documents));
    EXPECT_FALSE(std::filesystem::exists(documents() / "missing.json"));
}

TEST_F(ShellUtility, SaveJsonFileWritesWhatDecodesBackAndFailsQuietly) {
    const nlohmann::json table =
        nlohmann::json::array({{{"complete", true}, {"highscore", 1200}, {"score", 800}, {"star", 2}},
                               {{"name", "小明"}, {"photo", nullptr}}});
    save_jsonFile(rt->folders(), table, "levels.json", engine::Folder::Documents);
    save_jsonFile(rt->folders(), table, "levels.json", engine::Folder::Documents);  // replaces, never appends
    const auto text = jsonFile(rt->folders(), "levels.json", engine::Folder::Documents);
    ASSERT_TRUE(text);
    // Compares parsed values, so the file's spacing and key order don't matter.
    EXPECT_EQ(nlohmann::json::parse(*text), table);

    // A name taken by a folder can't be written: no error reaches the caller, one line for the developer.
    std::filesystem::create_directories(documents() / "playerinfo.json");
    const int logs = traced("log");
    save_jsonFile(rt->folders(), table, "playerinfo.json", engine::Folder::Documents);
    EXPECT_EQ(traced("log"), logs + 1);
    EXPECT_TRUE(std::filesystem::is_directory(documents() / "playerinfo.json"));
    // The failed save must not leave a partial file beside the folder.
    EXPECT_FALSE(std::filesystem::exists(documents() / "playerinfo.json.partial"));
}
