#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/dump.h"
#include "engine/runtime/headless_driver.h"
#include "engine/widgets/text_field.h"
#include "headless_runtime.h"

using namespace engine;

namespace {

using Kind = TextEdit::Kind;

class TextFieldTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);

    std::shared_ptr<TextField> field(const TextFieldSpec& spec, Point at = {150, 180}) {
        auto f = make<TextField>(&rt->appLayer(), rt->widgets(), spec);
        f->setPosition(at.x, at.y);
        f->onInput = [this](TextField& tf, TextFieldPhase phase) { events.emplace_back(tf.id, phase); };
        return f;
    }
    void tap(Point at) {
        rt->injectTouch(TouchPhase::Began, 1, at);
        rt->injectTouch(TouchPhase::Ended, 1, at);
    }

    std::vector<std::pair<std::string, TextFieldPhase>> events;
};

}  // namespace

TEST_F(TextFieldTest, EditsChangeTheTextAsTheyShould) {
    struct Case {
        const char* name;
        bool numeric;
        std::string start;
        std::vector<TextEdit> edits;
        std::string text;
        int changes;  // Edited events
        std::string composition = "";
    } cases[] = {
        {"typed text is appended", false, "", {{Kind::Typed, "Ann"}, {Kind::Typed, "a b"}}, "Anna b", 2},
        {"numeric keeps digits only", true, "", {{Kind::Typed, "7"}, {Kind::Typed, "a1b2"}}, "712", 2},
        {"numeric ignores text without digits", true, "5", {{Kind::Typed, "abc"}}, "5", 0},
        {"numeric drops a composition", true, "1", {{Kind::Composing, "yi"}, {Kind::Typed, "2"}}, "12", 1},
        {"backspace deletes a whole Chinese character", false, "王小明", {{Kind::Backspace, ""}}, "王小", 1},
        {"backspace after mixed text", false, "ab中", {{Kind::Backspace, ""}, {Kind::Backspace, ""}}, "a", 2},
        {"backspace deletes a four-byte character", false, "x😀", {{Kind::Backspace, ""}}, "x", 1},
        {"backspace on empty text changes nothing", false, "", {{Kind::Backspace, ""}}, "", 0},
        {"backspace while composing leaves the text",
         false,
         "a",
         {{Kind::Composing, "ni"}, {Kind::Backspace, ""}},
         "a",
         0,
         "ni"},
        {"a composition is replaced by the committed text",
         false,
         "我",
         {{Kind::Composing, "n"}, {Kind::Composing, "ni"}, {Kind::Typed, "你"}},
         "我你",
         1},
    };
    for (const auto& c : cases) {
        auto f = field({.id = "f", .text = c.start, .numeric = c.numeric});
        f->focus();
        events.clear();
        for (const auto& e : c.edits) {
            if (e.kind == Kind::Backspace)
                rt->injectKey("backspace", true);
            else
                EXPECT_TRUE(rt->injectText(e)) << c.name;
        }
        EXPECT_EQ(f->text(), c.text) << c.name;
        EXPECT_EQ(f->composition(), c.composition) << c.name;
        EXPECT_EQ(std::count(events.begin(), events.end(),
                             std::pair<std::string, TextFieldPhase>{"f", TextFieldPhase::Edited}),
                  c.changes)
            << c.name;
        f->removeSelf();
    }
}

TEST_F(TextFieldTest, TheCompositionShowsAfterTheTextUntilCommitted) {
    auto f = field({.id = "name", .placeholder = "Player Name"});
    f->focus();
    rt->injectText({Kind::Composing, "wang"});
    auto dumped = dumpTree(*f);
    EXPECT_EQ(dumped["text"], "");
    EXPECT_EQ(dumped["composition"], "wang");
    const auto shows = [&](const std::string& text) {
        for (const auto& child : f->children())
            if (auto* t = dynamic_cast<const Text*>(child.get()); t && t->visible && t->text() == text) return true;
        return false;
    };
    EXPECT_TRUE(shows("wang"));
    EXPECT_FALSE(shows("Player Name")) << "the placeholder makes room for the composition";

    rt->injectText({Kind::Typed, "王"});
    dumped = dumpTree(*f);
    EXPECT_EQ(dumped["text"], "王");
    EXPECT_FALSE(dumped.contains("composition"));
    EXPECT_TRUE(shows("王"));
    EXPECT_FALSE(shows("wang"));
}

TEST_F(TextFieldTest, OnlyATouchThatBeganOnTheFieldAndEndsOverItGivesTheKeyboard) {
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, Point>> touch;
        bool focused;
    } cases[] = {
        {"a tap on it", {{TouchPhase::Began, {150, 180}}, {TouchPhase::Ended, {152, 181}}}, true},
        {"a touch that slid onto it",
         {{TouchPhase::Began, {150, 400}}, {TouchPhase::Moved, {150, 180}}, {TouchPhase::Ended, {150, 180}}},
         false},
        {"a touch that slid off it",
         {{TouchPhase::Began, {150, 180}}, {TouchPhase::Moved, {150, 400}}, {TouchPhase::Ended, {150, 400}}},
         false},
        {"a cancelled touch", {{TouchPhase::Began, {150, 180}}, {TouchPhase::Cancelled, {150, 180}}}, false},
        {"a tap beside it", {{TouchPhase::Began, {150, 230}}, {TouchPhase::Ended, {150, 230}}}, false},
    };
    for (const auto& c : cases) {
        auto f = field({.id = "f", .width = 220, .height = 34});
        for (const auto& [phase, at] : c.touch) rt->injectTouch(phase, 1, at);
        EXPECT_EQ(f->editing(), c.focused) << c.name;
        EXPECT_EQ(rt->textInput().active(), c.focused) << c.name;
        f->removeSelf();
        EXPECT_FALSE(rt->textInput().active()) << c.name << ": a removed field lets the keyboard go";
    }
}

TEST_F(TextFieldTest, PhasesTellTheOwnerOfFocusChangesEndAndSubmit) {
    auto name = field({.id = "name", .width = 220, .height = 34}, {180, 180});
    auto age = field({.id = "age", .width = 40, .height = 30, .numeric = true}, {90, 280});
    using P = TextFieldPhase;
    using Events = std::vector<std::pair<std::string, P>>;

    tap({180, 180});
    rt->injectText({Kind::Typed, "Li"});
    tap({90, 280});  // the other field takes the keyboard: the first ends
    rt->injectText({Kind::Typed, "7"});
    EXPECT_EQ(name->text(), "Li");
    EXPECT_EQ(age->text(), "7");
    EXPECT_EQ(
        events,
        (Events{{"name", P::Began}, {"name", P::Edited}, {"name", P::Ended}, {"age", P::Began}, {"age", P::Edited}}));

    // The owner dismisses the keyboard on submit, as a form does.
    events.clear();
    age->onInput = [&](TextField& tf, P phase) {
        events.emplace_back(tf.id, phase);
        if (phase == P::Submitted) tf.dismissKeyboard();
    };
    rt->injectKey("enter", true);
    EXPECT_EQ(events, (Events{{"age", P::Submitted}, {"age", P::Ended}}));
    EXPECT_FALSE(rt->textInput().active());
    EXPECT_FALSE(rt->injectText({Kind::Typed, "8"})) << "no field holds the keyboard";
    EXPECT_EQ(age->text(), "7");
}

TEST_F(TextFieldTest, ThePlatformIsToldWhereTheEditedTextLies) {
    std::vector<TextArea> starts;
    int stops = 0;
    rt->textInput().onStart = [&](const TextArea& a) { starts.push_back(a); };
    rt->textInput().onStop = [&] { ++stops; };
    auto f = field({.width = 220, .height = 34}, {180, 197});
    tap({180, 197});
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0].x, 70);
    EXPECT_FLOAT_EQ(starts[0].y, 180);
    EXPECT_FLOAT_EQ(starts[0].width, 220);
    EXPECT_FLOAT_EQ(starts[0].height, 34);
    f->dismissKeyboard();
    EXPECT_EQ(stops, 1);
}

TEST_F(TextFieldTest, TheDumpShowsKindTextAndPlaceholder) {
    auto f = field({.id = "age", .placeholder = "Age", .text = "12x", .numeric = true});
    const auto dumped = dumpTree(rt->stage());
    const nlohmann::json* found = nullptr;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.value("id", "") == "age") found = &node;
        if (node.contains("children"))
            for (const auto& child : node["children"]) walk(child);
    };
    walk(dumped);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ((*found)["kind"], "text_field");
    EXPECT_EQ((*found)["text"], "12");
    EXPECT_EQ((*found)["placeholder"], "Age");
}

TEST_F(TextFieldTest, TheDriverTypesIntoTheFocusedFieldAndSubmits) {
    auto f = field({.id = "name", .width = 220, .height = 34}, {180, 197});
    auto script = std::get<std::vector<ScriptCommand>>(parseScript("tap 180 197\ntype 王 小明  \nkey enter\n"));
    std::ostringstream err;
    EXPECT_EQ(HeadlessDriver(*rt).run(script, err), HeadlessDriver::kOk) << err.str();
    EXPECT_EQ(f->text(), "王 小明") << "the rest of the line, inner spaces kept";
    using P = TextFieldPhase;
    EXPECT_EQ(events,
              (std::vector<std::pair<std::string, P>>{{"name", P::Began}, {"name", P::Edited}, {"name", P::Submitted}}))
        << "one input event for the whole text";
}
