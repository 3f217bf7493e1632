/*
 * Drives confirm windows through a headless runtime and checks what a player would meet: input
 * held back from what lies beneath, a size and place taken from the spec, and buttons that a touch
 * or a script can press. The tests open a window on the runtime's alerts from one shared spec,
 * then judge it by looking up nodes by id in the stage or by reading the trace. Buttons count from
 * 1, in the node ids, in the script and in the callback alike.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/display/shapes.h"
#include "engine/runtime/headless_driver.h"
#include "engine/widgets/confirm_window.h"
#include "engine/widgets/text_field.h"
#include "find_by_id.h"
#include "headless_runtime.h"

using namespace engine;

namespace {

const ConfirmWindowSpec kSaved{.title = "Pebbleward",
                               .text = "Saved!",
                               .icon = "n.png",
                               .buttons = {"Okay"},
                               .widthPercent = 65,
                               .centre = Point{160, 200}};

}  // namespace

TEST(ConfirmWindow, IsModalAndATouchOnItsButtonClosesIt) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    int beneath = 0;
    auto under = make<Rect>(&rt->appLayer(), 320, 480);
    under->setPosition(160, 240);
    // The comma expression counts first and then returns true, so `beneath` is the number of touch
    // events that got past the window.
    under->onTouch = [&](const TouchEvent&) { return ++beneath, true; };
    auto field = make<TextField>(&rt->appLayer(), rt->widgets(), TextFieldSpec{});
    field->focus();
    int pressed = 0;
    showConfirmWindow(rt->alerts(), kSaved, [&](int n) { pressed = n; });
    ASSERT_TRUE(rt->alerts().open());
    EXPECT_FALSE(rt->injectText({TextEdit::Kind::Typed, "x"})) << "the field beneath lost the keyboard";

    // A whole tap well beside the panel: 65% of a 320 wide screen is 208, so around x = 160 the
    // panel spans 56 to 264.
    rt->injectTouch(TouchPhase::Began, 1, {20, 20});
    rt->injectTouch(TouchPhase::Ended, 1, {20, 20});
    EXPECT_EQ(beneath, 0);
    const auto button = findById(rt->stage(), "alert_button_1");
    ASSERT_NE(button, nullptr);
    // Taken before the touch, while the button is still in the stage.
    const Point at = button->contentCentre();
    rt->injectTouch(TouchPhase::Began, 1, at);
    rt->injectTouch(TouchPhase::Ended, 1, at);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(rt->alerts().open());
    EXPECT_EQ(findById(rt->stage(), "alert_panel"), nullptr);
    rt->injectTouch(TouchPhase::Began, 1, {20, 20});
    EXPECT_EQ(beneath, 1) << "closed, it no longer covers the screen";
}

TEST(ConfirmWindow, IsSizedByAShareOfTheContentWidthAndPlacedWhereAsked) {
    struct Case {
        Size content;
        float percent;
        std::optional<Point> centre;
        float width;
        Point at;
    } cases[] = {
        {{320, 480}, 65, Point{160, 200}, 208, {160, 200}},
        {{320, 480}, 100, std::nullopt, 320, {160, 240}},
        {{360, 480}, 50, Point{100, 300}, 180, {100, 300}},
    };
    // The widths are shares of the content width: 65% of 320 is 208, 50% of 360 is 180. With no
    // centre given the window goes to the middle, here (160, 240).
    for (const auto& c : cases) {
        auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA, c.content);
        auto spec = kSaved;
        spec.widthPercent = c.percent;
        spec.centre = c.centre;
        showConfirmWindow(rt->alerts(), spec, nullptr);
        const auto panel = findById(rt->stage(), "alert_panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->width(), c.width) << c.percent;
        EXPECT_FLOAT_EQ(panel->contentCentre().x, c.at.x) << c.percent;
        EXPECT_FLOAT_EQ(panel->contentCentre().y, c.at.y) << c.percent;
        // The icon, the title, the text and the buttons lie inside the panel.
        const float top = c.at.y - panel->height() / 2, bottom = c.at.y + panel->height() / 2;
        // The parts are siblings of the panel, not its children, so the loop walks the parent's
        // children and skips the panel itself.
        const auto& parts = panel->parent()->children();
        for (auto it = parts.begin() + 1; it != parts.end(); ++it) {  // after the dim that covers the screen
            const auto& child = *it;
            if (child == panel) continue;
            EXPECT_GE(child->contentCentre().y - child->height() / 2, top) << child->kind();
            EXPECT_LE(child->contentCentre().y + child->height() / 2, bottom) << child->kind();
        }
    }
}

TEST(ConfirmWindow, TheDriversAlertPressesItsButtonAndTheTraceShowsAnAlert) {
    auto rt = makeHeadlessRuntime(PEBBLEWARD_TEST_DATA);
    int pressed = 0;
    showConfirmWindow(rt->alerts(), kSaved, [&](int n) { pressed = n; });
    std::ostringstream err;
    // std::get would throw on a script that did not parse, so "alert 2" is well formed and is
    // refused when it runs.
    const auto bad = std::get<std::vector<ScriptCommand>>(parseScript("alert 2\n"));
    EXPECT_EQ(HeadlessDriver(*rt).run(bad, err), HeadlessDriver::kBadScript);
    EXPECT_NE(err.str().find("has no button 2"), std::string::npos) << err.str();
    const auto good = std::get<std::vector<ScriptCommand>>(parseScript("alert 1\n"));
    // The refused press must have left the window open, or this run would find nothing to press.
    EXPECT_EQ(HeadlessDriver(*rt).run(good, err), HeadlessDriver::kOk);
    EXPECT_EQ(pressed, 1);

    // The alert has to be the first event kept, so tracing anything before the window opens breaks
    // these checks.
    const auto& alert = rt->trace().events().front();
    EXPECT_EQ(alert["ev"], "alert");
    EXPECT_EQ(alert["title"], "Pebbleward");
    EXPECT_EQ(alert["message"], "Saved!");
    EXPECT_EQ(alert["buttons"], nlohmann::json({"Okay"}));
    EXPECT_EQ(alert["icon"], "n.png");
}
