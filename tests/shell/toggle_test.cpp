/*
 * Drives a Toggle on a headless runtime, through its public calls and through injected touches. A
 * toggle keeps its on face as child 0 and its off face as child 1, and the tests read its look
 * from those children. The fixture's soundSwitch builds the image version, whose callback adds to
 * a counter in the fixture, so a test can tell a change of state from a notification. The text
 * version is built inside its own test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/display/shapes.h"
#include "headless_runtime.h"
#include "shell/toggle.h"

using pebbleward::Toggle;
using pebbleward::ToggleParams;

namespace {

class ShellToggle : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    int calls = 0;

    // The menu's sound switch: two sized image faces at (100, 200).
    std::shared_ptr<Toggle> soundSwitch(nlohmann::json state = nullptr) {
        // The two faces get different sizes, 56x56 and 40x30, so a size applied to the wrong face
        // shows up. A null state, the default, starts the toggle on.
        ToggleParams p;
        p.on = "images/sound_on.png";
        p.off = "images/sound_off.png";
        p.onWidth = p.onHeight = 56;
        p.offWidth = 40;
        p.offHeight = 30;
        p.state = std::move(state);
        p.callback = [this](Toggle&) { ++calls; };
        auto toggle = Toggle::create(&rt->stage(), rt->graphics(), p);
        toggle->setPosition(100, 200);
        return toggle;
    }

    // Uses at(), so a toggle that lacks a face throws and fails the test instead of reading past
    // the children.
    static const engine::DisplayObject& face(const Toggle& t, size_t i) { return *t.children().at(i); }
};

}  // namespace

TEST_F(ShellToggle, WithoutParametersItRaisesAndMakesNothing) {
    try {
        Toggle::create(&rt->stage(), rt->graphics(), std::nullopt);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You must supply parameters to make a new Toggle");
    }
    // The stage holds four children before any toggle is made, so a fifth would mean the failed
    // create had left something behind.
    EXPECT_EQ(rt->stage().numChildren(), 4u);  // the runtime's own layers only
}

TEST_F(ShellToggle, OnlyFalseOrTheTextFalseCountsAsOff) {
    struct Case {
        nlohmann::json value;
        bool on;
    } cases[] = {{false, false}, {"false", false}, {nullptr, true}, {true, true},
                 {0, true},      {"0", true},      {"False", true}, {"off", true}};
    // The value is compared, not converted: the number 0 and the text "False" both leave the
    // toggle on. Exactly one face is visible in either state.
    for (const auto& c : cases) {
        auto toggle = soundSwitch(c.value);
        EXPECT_EQ(toggle->state(), c.on) << c.value;
        EXPECT_EQ(face(*toggle, 0).visible, c.on) << c.value;
        EXPECT_EQ(face(*toggle, 1).visible, !c.on) << c.value;
    }
}

TEST_F(ShellToggle, ImageFacesShowAtTheirSizesCentredOnTheToggle) {
    auto toggle = soundSwitch();
    const auto& on = face(*toggle, 0);
    const auto& off = face(*toggle, 1);
    EXPECT_EQ(on.kind(), std::string("image"));
    EXPECT_FLOAT_EQ(on.width(), 56);
    EXPECT_FLOAT_EQ(off.width(), 40);
    EXPECT_FLOAT_EQ(off.height(), 30);
    for (const auto* f : {&on, &off}) {
        EXPECT_FLOAT_EQ(f->contentCentre().x, 100);
        EXPECT_FLOAT_EQ(f->contentCentre().y, 200);
    }
}

// The rectangle covers the 320x480 content and is made first, so it lies under the toggle. It
// counts only the Began phase, and a count of 1 shows that the toggle reacted and still let the
// touch through.
TEST_F(ShellToggle, ATouchFlipsOnceWhenItBeginsAndPassesBeneath) {
    int beneath = 0;
    auto under = engine::make<engine::Rect>(&rt->stage(), 320.f, 480.f);
    under->setPosition(160, 240);
    under->onTouch = [&](const engine::TouchEvent& e) {
        beneath += e.phase == engine::TouchPhase::Began;
        return true;
    };
    auto toggle = soundSwitch();

    rt->injectTouch(engine::TouchPhase::Began, 1, {100, 200});
    EXPECT_FALSE(toggle->state());
    EXPECT_EQ(calls, 1);
    // The same finger moves and lifts over the toggle; neither may flip it back or call again.
    rt->injectTouch(engine::TouchPhase::Moved, 1, {110, 205});
    rt->injectTouch(engine::TouchPhase::Moved, 1, {95, 200});
    rt->injectTouch(engine::TouchPhase::Ended, 1, {95, 200});
    EXPECT_FALSE(toggle->state());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(beneath, 1);

    // A second touch, with its own id, flips it back on, so the first one left nothing held.
    rt->injectTouch(engine::TouchPhase::Began, 2, {100, 200});
    EXPECT_TRUE(toggle->state());
    EXPECT_EQ(calls, 2);
}

TEST_F(ShellToggle, SetStateCallsBackOnlyWhenAskedEvenWithoutAChange) {
    auto toggle = soundSwitch(false);
    toggle->setState(true, false);
    EXPECT_TRUE(toggle->state());
    EXPECT_TRUE(face(*toggle, 0).visible);
    EXPECT_EQ(calls, 0);

    // The first call turns the toggle off and the second changes nothing, yet both ask for the
    // callback, so the count goes from 0 to 2.
    toggle->setState(false, true);
    toggle->setState("false", true);
    EXPECT_FALSE(toggle->state());
    EXPECT_FALSE(face(*toggle, 0).visible);
    EXPECT_EQ(calls, 2);
}

TEST_F(ShellToggle, TextFacesAreWhiteAndTheOffFaceTakesTheOnColour) {
    // Builds a text toggle with the given colours and returns the colours its faces ended up with,
    // on first. The cast to a reference throws if a face isn't Text.
    const auto colours = [&](std::optional<ToggleParams::Rgb> on, std::optional<ToggleParams::Rgb> off) {
        ToggleParams p;
        p.onText = "On";
        p.offText = "Off";
        p.textColorOn = on;
        p.textColorOff = off;
        auto toggle = Toggle::create(&rt->stage(), rt->graphics(), p);
        auto text = [&](size_t i) { return dynamic_cast<const engine::Text&>(face(*toggle, i)).style().color; };
        return std::pair{text(0), text(1)};
    };
    const auto white = engine::Color::rgb255(255, 255, 255);
    const auto red = engine::Color::rgb255(255, 0, 0), blue = engine::Color::rgb255(0, 0, 255);
    EXPECT_EQ(colours(std::nullopt, std::nullopt), std::pair(white, white));
    // A missing off colour follows the on colour, so red alone gives red and red; a missing on
    // colour stays white and doesn't borrow blue from the off face.
    EXPECT_EQ(colours(ToggleParams::Rgb{255, 0, 0}, std::nullopt), std::pair(red, red));
    EXPECT_EQ(colours(std::nullopt, ToggleParams::Rgb{0, 0, 255}), std::pair(white, blue));
}
