/*
 * Exercises a group of radio switches through simulated touches and through its own choose call.
 * The fixture hangs each radio group on one root, and the touch dispatcher works on that same
 * root, so a dispatched point finds the switches by position. What the callback reports gathers in
 * a shared list, which is compared beside the chosen id and the on flags. The last test reads the
 * group through its dump, which also shows which face of a switch is visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/clock.h"
#include "engine/display/dump.h"
#include "engine/display/shapes.h"
#include "engine/input/text_input.h"
#include "engine/input/touches.h"
#include "engine/widgets/radio_group.h"
#include "fake_graphics.h"

using namespace engine;

namespace {

// The order of the fields matters: the dispatcher is built from the root, and the widget context
// from the four objects above it, so each must be declared before what uses it.
class RadioGroupTest : public ::testing::Test {
protected:
    std::shared_ptr<Group> root = make<Group>(nullptr);
    FakeGraphics graphics;
    Touches touches{*root};
    TextInput textInput;
    ManualClock clock;
    WidgetContext ui{graphics, touches, textInput, clock};
    std::vector<std::string> calls;

    std::shared_ptr<RadioGroup> gender(const std::string& chosen) {
        return make<RadioGroup>(
            root.get(), ui, std::vector<RadioSpec>{{.id = "M", .x = 130, .y = 230}, {.id = "F", .x = 200, .y = 230}},
            chosen, [this](const std::string& id) { calls.push_back(id); });
    }
    // A whole tap by finger 1: anything that sees both phases is called twice per tap.
    void touch(Point at) {
        touches.dispatch(TouchPhase::Began, 1, at);
        touches.dispatch(TouchPhase::Ended, 1, at);
    }
    // The cast is unchecked, so it holds only while every child of the group is a switch. The
    // flags come out in child order, here M then F.
    static std::vector<bool> shown(const RadioGroup& g) {
        std::vector<bool> on;
        for (const auto& child : g.children()) on.push_back(static_cast<const RadioSwitch&>(*child).on());
        return on;
    }
};

}  // namespace

TEST_F(RadioGroupTest, OneSwitchIsOnAtATimeAndTheCallbackNamesIt) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<Point> touches;
        std::string chosen;
        std::vector<bool> on;
        std::vector<std::string> calls;
    } cases[] = {
        {"starts on the named switch", "F", {}, "F", {false, true}, {}},
        {"none is on when none is named", "X", {}, "", {false, false}, {}},
        {"a touch turns the other off", "M", {{200, 230}}, "F", {false, true}, {"F"}},
        {"and back", "M", {{200, 230}, {130, 230}}, "M", {true, false}, {"F", "M"}},
        {"the switch that is on stays on", "M", {{130, 230}}, "M", {true, false}, {"M"}},
        {"a touch beside them changes nothing", "M", {{165, 230}, {130, 300}}, "M", {true, false}, {}},
    };
    for (const auto& c : cases) {
        // The list belongs to the fixture, so ids from the previous case would otherwise count in
        // this one.
        calls.clear();
        auto g = gender(c.start);
        for (const auto& at : c.touches) touch(at);
        EXPECT_EQ(g->chosen(), c.chosen) << c.name;
        EXPECT_EQ(shown(*g), c.on) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // Each case puts its switches at the same two places, so a group left on the root would
        // take part in the next case's touches.
        g->removeSelf();
    }
}

TEST_F(RadioGroupTest, ChoosingInCodeCallsNobodyAndTouchesPassOn) {
    // Made before the group so that it lies beneath it; centred at 160, 240 it covers 0..320 by
    // 0..480, both switches included.
    auto under = make<Rect>(root.get(), 320, 480);
    under->setPosition(160, 240);
    int beneath = 0;
    under->onTouch = [&](const TouchEvent&) { return ++beneath, true; };
    auto g = gender("M");
    g->choose("F");
    EXPECT_EQ(shown(*g), (std::vector{false, true}));
    EXPECT_TRUE(calls.empty());
    touch({130, 230});
    EXPECT_EQ(g->chosen(), "M");
    // The tap sends Began and Ended, and both pass through the switch to the rectangle.
    EXPECT_EQ(beneath, 2) << "like a toggle, a switch lets the touch go on";
}

TEST_F(RadioGroupTest, ImageFacesAndTheDump) {
    auto g = make<RadioGroup>(
        root.get(), ui,
        std::vector<RadioSpec>{{.id = "a", .on = "on.png", .off = "off.png", .width = 20, .height = 20},
                               {.id = "b", .x = 40, .on = "on.png", .off = "off.png"}},
        "b", nullptr);
    // In each switch, child 0 is the on face and child 1 the off face; exactly one of b's is
    // visible.
    const auto dumped = dumpTree(*g);
    EXPECT_EQ(dumped["kind"], "radio_group");
    EXPECT_EQ(dumped["chosen"], "b");
    const auto& b = dumped["children"][1];
    EXPECT_EQ(b["kind"], "radio");
    EXPECT_EQ(b["on"], true);
    EXPECT_EQ(b["children"][0]["image"], "on.png");
    EXPECT_EQ(b["children"][0]["visible"], true);
    EXPECT_EQ(b["children"][1]["image"], "off.png");
    EXPECT_EQ(b["children"][1]["visible"], false);
    EXPECT_EQ(dumped["children"][0]["children"][1]["visible"], true) << "a's off face shows";
    touch({0, 0});  // a without the callback
    EXPECT_EQ(g->chosen(), "a");
}
