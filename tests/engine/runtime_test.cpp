/*
 * Runs the whole engine without a window and checks what shows only when its parts work together:
 * scenes that leave work behind, buttons and alerts that compete with other objects for touches,
 * and work put off until a frame is done. Each test makes its own runtime, adds objects to the app
 * layer or scenes to the scene list, then injects touches or steps frames and looks at what the
 * callbacks recorded.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/display/shapes.h"
#include "engine/widgets/alerts.h"
#include "engine/widgets/image_button.h"
#include "headless_runtime.h"

using namespace engine;

namespace {

// A screen that leaves its work running: a repeating timer, a transition, a
// per-frame listener and a sound, all reaching back to its objects.
class BusyScene : public Scene {
public:
    explicit BusyScene(Runtime& rt) : rt_(rt) {}
    void create() override {
        auto box = make<Rect>(&view(), 50, 50);
        // The callbacks below hold the box weakly, so none of them keeps it alive after its scene
        // is gone, and each one skips its work when alive finds nothing.
        std::weak_ptr<Rect> weak = box;
        // Nothing keeps a handle to the timer or the transition, so the scene never cancels them;
        // only the frame listener is removed, in hide.
        rt_.after(
            100,
            [weak](int) {
                if (auto b = alive(weak)) b->rotation += 10;
            },
            Timers::kForever);
        rt_.transition(box, {.to = {{Property::Alpha, 0}}, .time = 5000, .onComplete = [weak] {
                                 if (auto b = alive(weak)) b->x = 1;
                             }});
        frame_ = rt_.onFrame([weak](const FrameEvent&) {
            if (auto b = alive(weak)) b->y += 1;
        });
        rt_.audio().play(rt_.audio().loadSound("missing.mp3"));
    }
    void hide(Phase p) override {
        // Waits for the second phase, so the listener keeps running while the scene is still on
        // its way out.
        if (p == Phase::Did) rt_.removeOnFrame(frame_);
    }

private:
    Runtime& rt_;
    Handle frame_;
};

class EmptyScene : public Scene {};

}  // namespace

TEST(Runtime, LeavingAScreenWithPendingWorkTouchesNothingFreed) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    rt->scenes().add("busy", [&] { return std::make_unique<BusyScene>(*rt); });
    rt->scenes().add("empty", [] { return std::make_unique<EmptyScene>(); });
    rt->scenes().gotoScene("busy");
    runFrames(*rt, 250);
    rt->scenes().gotoScene("empty", Effect::SlideLeft, 100);
    // No frame has run since the slide was asked for, so the scene is removed while it is still
    // leaving.
    rt->scenes().removeScene("busy");
    runFrames(*rt, 6000);  // the timer and the transition outlive the screen; sanitizers watch
    EXPECT_EQ(rt->scenes().currentName(), "empty");
}

TEST(Runtime, ButtonActsWhenATouchThatBeganOnItEndsOverIt) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    // Centred at 100, 100 the button covers 70..130 by 80..120. The first touch ends at 200, 200,
    // outside it, and the second at 110, 105, inside, so just one release counts.
    auto button = make<ImageButton>(&rt->appLayer(), rt->widgets(),
                                    ImageButtonSpec{.id = "b", .normal = "n.png", .width = 60, .height = 40});
    button->setPosition(100, 100);
    int released = 0;
    button->onRelease = [&](const TouchEvent&) { ++released; };
    auto under = make<Rect>(&rt->appLayer(), 300, 300);
    // The rectangle was made after the button and would lie over it; these two calls put the
    // button back in front.
    under->toFront();
    button->toFront();
    bool underTouched = false;
    // The assignment is also the return value, so the rectangle records the touch and claims it at
    // once.
    under->onTouch = [&](const TouchEvent&) { return underTouched = true; };

    rt->injectTouch(TouchPhase::Began, 1, {100, 100});
    rt->injectTouch(TouchPhase::Moved, 1, {200, 200});  // away: released elsewhere does nothing
    rt->injectTouch(TouchPhase::Ended, 1, {200, 200});
    rt->injectTouch(TouchPhase::Began, 1, {100, 100});
    rt->injectTouch(TouchPhase::Ended, 1, {110, 105});
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(underTouched);  // the button kept its touches
}

// A finger that slides onto a button and lifts there presses nothing and
// shows no pressed image: the touch goes on to what lies beneath.
TEST(Runtime, ATouchThatBeganElsewherePassesOverAButton) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    std::vector<TouchPhase> beneath;
    // Covers 0..300 both ways, so the start at 250, 250 and the button's place at 100, 100 both
    // lie on it.
    auto under = make<Rect>(&rt->appLayer(), 300, 300);
    under->setPosition(150, 150);
    under->onTouch = [&](const TouchEvent& e) {
        beneath.push_back(e.phase);
        // Only records and does not claim the touch, so the finger is not bound to the rectangle
        // when it reaches the button.
        return false;
    };
    auto button =
        make<ImageButton>(&rt->appLayer(), rt->widgets(),
                          ImageButtonSpec{.id = "b", .normal = "n.png", .pressed = "p.png", .width = 60, .height = 40});
    button->setPosition(100, 100);
    int released = 0;
    button->onRelease = [&](const TouchEvent&) { ++released; };
    // The first child is the normal face, which is hidden while the button looks pressed.
    const auto showsPressed = [&] { return !button->children().front()->visible; };

    rt->injectTouch(TouchPhase::Began, 1, {250, 250});
    rt->injectTouch(TouchPhase::Moved, 1, {100, 100});
    EXPECT_FALSE(showsPressed());
    rt->injectTouch(TouchPhase::Ended, 1, {100, 100});
    EXPECT_EQ(released, 0);
    EXPECT_EQ(beneath, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));

    // A second finger that began on the button still presses it while the first slides over.
    rt->injectTouch(TouchPhase::Began, 2, {100, 100});
    EXPECT_TRUE(showsPressed());
    rt->injectTouch(TouchPhase::Began, 1, {250, 250});
    // Finger 1 lifts over a button that finger 2 holds down. The press belongs to the finger that
    // began it, so only the lift of finger 2 below counts as a release.
    rt->injectTouch(TouchPhase::Ended, 1, {100, 100});
    EXPECT_EQ(released, 0);
    rt->injectTouch(TouchPhase::Ended, 2, {100, 100});
    EXPECT_EQ(released, 1);
}

TEST(Runtime, AlertIsModalAndReportsThePressedButton) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    bool beneath = false;
    // Fills the whole content area, so a touch the alert let through anywhere would set the flag.
    auto under = make<Rect>(&rt->appLayer(), 320, 480);
    under->setPosition(160, 240);
    under->onTouch = [&](const TouchEvent&) { return beneath = true; };
    int pressed = 0;
    rt->alerts().show("Exit the Application", "Really Want to Exit?", {"OK", "Cancel"}, [&](int n) { pressed = n; });
    rt->injectTouch(TouchPhase::Began, 1, {20, 20});
    EXPECT_FALSE(beneath);
    // Buttons count from 1, so 2 is "Cancel", and the callback gets the same number.
    EXPECT_TRUE(rt->alerts().press(2));
    EXPECT_EQ(pressed, 2);
    EXPECT_FALSE(rt->alerts().open());
    // The alert must be the first event traced; anything the runtime traced before it would fail
    // the checks below.
    const auto& alert = rt->trace().events().front();
    EXPECT_EQ(alert["ev"], "alert");
    EXPECT_EQ(alert["buttons"], nlohmann::json({"OK", "Cancel"}));
}

TEST(Runtime, WorkAfterPresentRunsOnceWhenTheNextFrameIsDone) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    std::vector<std::string> order;
    rt->onFrame([&](const FrameEvent& e) { order.push_back("frame " + std::to_string(e.frame)); });
    // The inner call adds to the list while it is being worked through. Running the list until it
    // is empty would put "loaded later" before "frame 2".
    rt->afterPresent([&] {
        order.push_back("loaded");
        // Asked for while it runs: after the frame that follows.
        rt->afterPresent([&] { order.push_back("loaded later"); });
    });
    // The third frame shows that neither piece of work runs again, as nothing follows "frame 3".
    for (int i = 0; i < 3; ++i) rt->stepFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"frame 1", "loaded", "frame 2", "loaded later", "frame 3"}));
}
