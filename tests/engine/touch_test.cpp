/*
 * Sends touches straight to the dispatcher over a small tree of rectangles and checks who hears
 * them. A touch goes to the objects under it from the topmost down until a handler returns true;
 * setting focus sends the rest of that touch to one object, and a touch that begins while blocked
 * is dropped. The fixture's handlers write their name and the phase into a shared log, so
 * comparing one list checks both who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/input/touches.h"
#include "fake_graphics.h"

using namespace engine;

class TouchTest : public ::testing::Test {
protected:
    // claims is what the handler returns: true ends the touch's way down, false lets the objects
    // beneath have it too.
    std::shared_ptr<Rect> rect(Group* parent, const std::string& name, float x, float y, bool claims) {
        auto r = make<Rect>(parent, 40, 40);
        r->id = name;
        r->setPosition(x, y);
        r->onTouch = [this, name, claims](const TouchEvent& e) {
            log.push_back(name + ":" + phaseName(e.phase));
            return claims;
        };
        return r;
    }

    std::shared_ptr<Group> root = make<Group>(nullptr);
    // Built from root, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    Touches touches{*root};
    std::vector<std::string> log;
};

TEST_F(TouchTest, TopmostFirstThenBeneathUntilOneClaims) {
    rect(root.get(), "bottom", 50, 50, true);
    rect(root.get(), "middle", 50, 50, false);
    make<Rect>(root.get(), 40, 40)->setPosition(50, 50);  // no handler: lets the touch pass
    rect(root.get(), "top", 50, 50, false);
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "bottom:began"}));

    log.clear();
    rect(root.get(), "claimer", 50, 50, true);
    touches.dispatch(TouchPhase::Moved, 1, {55, 55});
    EXPECT_EQ(log, (std::vector<std::string>{"claimer:moved"}));
}

TEST_F(TouchTest, HiddenObjectsAndHiddenGroupsTakeNoTouches) {
    rect(root.get(), "shown", 50, 50, false);
    rect(root.get(), "hidden", 50, 50, true)->visible = false;
    auto group = make<Group>(root.get());
    rect(group.get(), "inHiddenGroup", 50, 50, true);
    group->visible = false;
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"shown:began"}));
}

TEST_F(TouchTest, FocusSendsTheLaterPhasesToOneObjectOnly) {
    rect(root.get(), "under", 150, 150, false);
    auto button = rect(root.get(), "button", 50, 50, true);
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    // The focus belongs to touch id 1. The rectangle of button ends at 70, so without focus the
    // move to 150 would reach "under" instead.
    touches.setFocus(button, 1);
    touches.dispatch(TouchPhase::Moved, 1, {150, 150});  // over "under" now
    touches.dispatch(TouchPhase::Ended, 1, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    log.clear();
    touches.dispatch(TouchPhase::Began, 2, {150, 150});  // a new touch is free again
    EXPECT_EQ(log, (std::vector<std::string>{"under:began"}));
}

TEST_F(TouchTest, HitTestUsesTheRotatedScaledRectangleThroughParents) {
    auto group = make<Group>(root.get());
    group->setPosition(100, 100);
    group->xScale = 2;
    auto bar = make<Rect>(group.get(), 40, 10);  // turned upright, then stretched across: 20 wide, 40 high
    bar->rotation = 90;
    // Around (100, 100) the bar covers x 90 to 110 and y 80 to 120. So y 118 is inside and 125 is
    // not, while x 108 is inside and 112 is not.
    struct Case {
        Point at;
        bool hit;
    } cases[] = {{{100, 100}, true}, {{100, 118}, true}, {{100, 125}, false}, {{108, 100}, true}, {{112, 100}, false}};
    for (const auto& c : cases) EXPECT_EQ(bar->hitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
}

TEST_F(TouchTest, AHandlerThatRemovesAnObjectBeneathIsSafe) {
    auto beneath = rect(root.get(), "beneath", 50, 50, false);
    auto top = make<Rect>(root.get(), 40, 40);
    top->setPosition(50, 50);
    // Returning false lets the dispatch go on towards beneath, which has just been removed; the
    // empty log shows that it is skipped.
    top->onTouch = [&](const TouchEvent&) {
        root->clear();
        return false;
    };
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ATouchThatEndsNearItsStartIsATap) {
    auto target = make<Rect>(root.get(), 40, 40);
    target->setPosition(50, 50);
    int taps = 0;
    target->onTap = [&](const TapEvent&) { return ++taps > 0; };
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    touches.dispatch(TouchPhase::Ended, 1, {53, 52});
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    // Still inside the rectangle, which reaches to 70: it is the 15 units of movement that rule
    // out a tap, where 3 across and 2 down did not.
    touches.dispatch(TouchPhase::Moved, 1, {65, 50});
    touches.dispatch(TouchPhase::Ended, 1, {65, 50});  // a drag, not a tap
    EXPECT_EQ(taps, 1);

    // A screen that opens under the finger takes no tap for a touch that began before it.
    auto opened = make<Rect>(root.get(), 40, 40);
    opened->setPosition(50, 50);
    int openedTaps = 0;
    opened->onTap = [&](const TapEvent&) { return ++openedTaps > 0; };
    opened->visible = false;
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    opened->visible = true;
    touches.dispatch(TouchPhase::Ended, 1, {50, 50});
    EXPECT_EQ(openedTaps, 0);
    // target lies beneath opened by now, yet it gets the tap because the touch began on it.
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchTest, BlockedTouchesAreIgnoredToTheirEnd) {
    rect(root.get(), "r", 50, 50, true);
    touches.setBlocked(true);
    touches.dispatch(TouchPhase::Began, 1, {50, 50});
    // Unblocking comes before the end, because a touch blocked at its start must not surface
    // halfway with an Ended that had no Began.
    touches.setBlocked(false);
    touches.dispatch(TouchPhase::Ended, 1, {50, 50});
    EXPECT_TRUE(log.empty());
}
