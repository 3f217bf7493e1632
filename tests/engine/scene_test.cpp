/*
 * Checks the order in which scenes are created, shown, hidden and destroyed, above all while a
 * transition effect is still running. Logging scenes write each announcement to one shared list,
 * so the list gives the order across scenes. Time moves only through runFor, which advances a
 * manual clock and steps the transitions and the scenes, so a test can stop halfway through an
 * effect. Without it a scene change with an effect stays at its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/input/touches.h"
#include "engine/scene/scenes.h"
#include "engine/time/transitions.h"

using namespace engine;

namespace {

// Records its announcements in a shared log.
class LoggingScene : public Scene {
public:
    // The hook is optional and lets a test act from inside an announcement, where the scene list
    // is in the middle of a change.
    LoggingScene(std::vector<std::string>& log, std::function<void(LoggingScene&, const std::string&)> hook = {})
        : log_(log), hook_(std::move(hook)) {}
    void create() override { note("create"); }
    void show(Phase p) override { note(p == Phase::Will ? "show:will" : "show:did"); }
    void hide(Phase p) override { note(p == Phase::Will ? "hide:will" : "hide:did"); }
    void destroy() override { note("destroy"); }

private:
    void note(const std::string& what) {
        // Written before the hook runs, so whatever the hook sets off comes later in the log.
        log_.push_back(name() + " " + what);
        if (hook_) hook_(*this, what);
    }
    std::vector<std::string>& log_;
    std::function<void(LoggingScene&, const std::string&)> hook_;
};

}  // namespace

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override { trace.keepEvents(true); }

    void add(const std::string& name, std::function<void(LoggingScene&, const std::string&)> hook = {}) {
        scenes.add(name, [this, hook] { return std::make_unique<LoggingScene>(log, hook); });
    }
    // Moves in steps of 10 ms, so 55 would run six steps and end at 60. Transitions go first, so
    // the scenes step sees an effect that has just ended, and garbage is collected last, after
    // that step's announcements.
    void runFor(double ms) {
        for (double end = clock.nowMs() + ms; clock.nowMs() < end;) {
            clock.advance(10);
            transitions.step(clock.nowMs());
            scenes.step();
            scenes.collectGarbage();
        }
    }

    ManualClock clock;
    Trace trace{clock};
    std::shared_ptr<Group> root = make<Group>(nullptr);
    std::shared_ptr<Group> layer = make<Group>(root.get());
    Transitions transitions;
    Touches touches{*root};
    // Declared after the layer, transitions, touches, clock and trace because it is built from
    // them.
    Scenes scenes{*layer, transitions, touches, clock, trace, {320, 480}};
    std::vector<std::string> log;
};

TEST_F(ScenesTest, AnnouncesShowAndHideBeforeAndAfterTheEffect) {
    add("a");
    add("b");
    scenes.gotoScene("a");
    // Drops what the first scene logged on entering, so the lists below hold the change to b
    // alone.
    log.clear();
    scenes.gotoScene("b", Effect::SlideLeft, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"b create", "a hide:will", "b show:will"}));
    runFor(50);
    EXPECT_GT(scenes.current()->view().x, 0);  // the new view slides in from the right
    EXPECT_LT(scenes.current()->view().x, 320);
    // Together with the first 50 this makes 110 ms, just past the end of the 100 ms effect.
    runFor(60);
    EXPECT_EQ(log, (std::vector<std::string>{"b create", "a hide:will", "b show:will", "a hide:did", "b show:did"}));
    EXPECT_FLOAT_EQ(scenes.current()->view().x, 0);
    EXPECT_EQ(trace.events().back()["ev"], "scene");
    EXPECT_EQ(trace.events().back()["name"], "b");
}

TEST_F(ScenesTest, ASceneThatRemovesItselfWhileLeavingIsHiddenBeforeItIsDestroyed) {
    add("menu");
    add("next");
    scenes.gotoScene("menu");
    log.clear();
    scenes.gotoScene("next", Effect::SlideLeft, 100);
    // At this point the menu has had hide:will but not hide:did, so its destruction has to wait
    // until the effect is over.
    scenes.removeScene("menu");  // what a screen does right after asking for the next one
    runFor(200);
    EXPECT_EQ(log, (std::vector<std::string>{"next create", "menu hide:will", "next show:will", "menu hide:did",
                                             "menu destroy", "next show:did"}));
    EXPECT_FALSE(scenes.exists("menu"));
    // Only the view of the next scene is left; the menu's view went with its scene.
    EXPECT_EQ(layer->numChildren(), 1u);
}

TEST_F(ScenesTest, RemoveHiddenFromShowWillLeavesOnlyTheSceneBeingShown) {
    add("a");
    add("b", [this](LoggingScene&, const std::string& what) {
        // Runs while the old scene is still sliding or zooming away, so that one counts as hidden,
        // but the scene being shown must not.
        if (what == "show:will") scenes.removeHidden();
    });
    scenes.gotoScene("a");
    scenes.gotoScene("b", Effect::ZoomOutIn, 300);
    runFor(400);
    EXPECT_FALSE(scenes.exists("a"));
    EXPECT_EQ(scenes.currentName(), "b");
    // Removal during the effect must neither skip the old scene's last hide announcement nor
    // repeat it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a hide:did"), 1);
}

TEST_F(ScenesTest, TouchesAreIgnoredWhileTheEffectRuns) {
    add("a");
    add("b");
    int touched = 0;
    auto target = make<Rect>(root.get(), 400, 600);
    // Counts the touch and claims it, since the count is above zero after the increment.
    target->onTouch = [&](const TouchEvent&) { return ++touched > 0; };
    scenes.gotoScene("a");
    scenes.gotoScene("b", Effect::SlideLeft, 100);
    // The clock has not moved since the change was asked for, so the effect is still at its start
    // and this touch must be dropped.
    touches.dispatch(TouchPhase::Began, 1, {10, 10});
    runFor(150);
    // A new finger id keeps this touch apart from the one that was ignored. The 100 ms effect is
    // over by now, so it is the one touch counted.
    touches.dispatch(TouchPhase::Began, 2, {10, 10});
    EXPECT_EQ(touched, 1);
}

TEST_F(ScenesTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    add("a");
    scenes.gotoScene("a");
    scenes.gotoScene("nowhere", Effect::SlideLeft, 100);
    EXPECT_EQ(scenes.currentName(), "a");
    // The log line must also be the last event, so no scene event may follow the failed change.
    EXPECT_EQ(trace.events().back()["ev"], "log");
}
