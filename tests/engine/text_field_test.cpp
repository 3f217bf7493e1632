/*
 * Drives text fields through a headless runtime, injecting touches, keys and text, and checks the
 * text, composition, keyboard ownership, dump and drawn pixels. A tap or focus() gives a field the
 * keyboard; injected text then goes to the field that holds it, either as typed text that is
 * committed or as a composition that is only shown. Fields report their phases through onInput,
 * which the fixture records in one shared list, so a test can check the order across several
 * fields.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/dump.h"
#include "engine/display/shapes.h"
#include "engine/runtime/headless_driver.h"
#include "engine/widgets/text_field.h"
#include "headless_runtime.h"

using namespace engine;

namespace {

using Kind = TextEdit::Kind;

// The caret: the field's one bar as thin as 1.5 units.
std::shared_ptr<DisplayObject> findCaret(const Group& g) {
    // Searches depth first and returns the first match, or null when no caret is in the tree.
    // Exact comparison of the width works because 1.5 has an exact float value.
    for (const auto& child : g.children()) {
        if (dynamic_cast<const Rect*>(child.get()) && child->width() == 1.5f) return child;
        if (auto* inner = dynamic_cast<const Group*>(child.get()))
            if (auto found = findCaret(*inner)) return found;
    }
    return nullptr;
}

class TextFieldTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);

    // Makes a field in the app layer, centred on the given point, and records its phases in
    // events. A test that sets its own onInput replaces this recording.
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
        // Focusing has already reported Began; clearing the list leaves just what the edits cause.
        events.clear();
        for (const auto& e : c.edits) {
            // Backspace travels as a key press, so the table's empty string for it is not sent.
            // Text and compositions go through injectText, which returns true when a field holds
            // the keyboard, even if a numeric field keeps none of the characters.
            if (e.kind == Kind::Backspace)
                rt->injectKey("backspace", true);
            else
                EXPECT_TRUE(rt->injectText(e)) << c.name;
        }
        EXPECT_EQ(f->text(), c.text) << c.name;
        EXPECT_EQ(f->composition(), c.composition) << c.name;
        // Counts the Edited events alone: composing, and edits that leave the text as it was, must
        // add none. So n, ni and then 你 make a single change.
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
    // A std::function lets the lambda call itself to go down into nested groups. A text counts
    // only if its own visible flag is set, so a placeholder that is kept but hidden is not found.
    const std::function<bool(const Group&, const std::string&)> holds = [&](const Group& g, const std::string& text) {
        for (const auto& child : g.children()) {
            if (auto* t = dynamic_cast<const Text*>(child.get()); t && t->visible && t->text() == text) return true;
            if (auto* inner = dynamic_cast<const Group*>(child.get()); inner && holds(*inner, text)) return true;
        }
        return false;
    };
    const auto shows = [&](const std::string& text) { return holds(*f, text); };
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
        // Centred on (150, 180) at 220 by 34, the field covers x 40 to 260 and y 163 to 197, so
        // the points at y 230 and y 400 lie outside it.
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
    // Both fields write to the same list, so it also proves that the first field's Ended comes
    // before the second's Began.
    EXPECT_EQ(
        events,
        (Events{{"name", P::Began}, {"name", P::Edited}, {"name", P::Ended}, {"age", P::Began}, {"age", P::Edited}}));

    // The owner dismisses the keyboard on submit, as a form does.
    events.clear();
    // Replaces the recording handler from the fixture, so it has to add the events itself. It adds
    // before it dismisses because dismissKeyboard reports Ended through this same handler while
    // the Submitted call is still running; the other way round, the list would come out reversed.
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
    // The platform is given the top left corner, not the centre: 180 - 220 / 2 = 70 and 197 - 34 /
    // 2 = 180.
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
    // The starting text passes through a digit filter just as typed text does, so 12x is held as
    // 12.
    auto f = field({.id = "age", .placeholder = "Age", .text = "12x", .numeric = true});
    const auto dumped = dumpTree(rt->stage());
    // Points into dumped, which must therefore outlive it; walk takes nodes by const reference so
    // that the pointer is not to a copy.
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
    // std::get throws if parsing gave something other than commands, which fails the test here.
    // The two spaces at the end of the type line are there to be dropped.
    auto script = std::get<std::vector<ScriptCommand>>(parseScript("tap 180 197\ntype 王 小明  \nkey enter\n"));
    std::ostringstream err;
    EXPECT_EQ(HeadlessDriver(*rt).run(script, err), HeadlessDriver::kOk) << err.str();
    EXPECT_EQ(f->text(), "王 小明") << "the rest of the line, inner spaces kept";
    using P = TextFieldPhase;
    // No Ended follows Submitted: Enter alone does not take the keyboard away, the owner has to
    // dismiss it.
    EXPECT_EQ(events,
              (std::vector<std::pair<std::string, P>>{{"name", P::Began}, {"name", P::Edited}, {"name", P::Submitted}}))
        << "one input event for the whole text";
}

TEST_F(TextFieldTest, ALongTextIsCutAtTheBoxAndScrollsToKeepTheBlinkingCaretInView) {
    // A white page, so that text drawn outside the field would show.
    auto page = make<Rect>(&rt->appLayer(), 320, 480);
    page->setPosition(160, 240);
    auto f = field({.id = "name", .width = 100, .height = 30}, {150, 180});
    const std::string longName = "Wolfgang Amadeus Mozart the Third";
    // Saves the screen as a PNG and reads it back in a fixed 32-bit format, so that darkest can
    // read each pixel as one Uint32. The process id in the name keeps parallel runs apart, and the
    // shared pointers free both surfaces.
    const auto shot = [this] {
        const auto file = std::filesystem::temp_directory_path() / ("pw-field-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(rt->screenshot(file.string()));
        std::shared_ptr<SDL_Surface> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
        std::filesystem::remove(file);
        return std::shared_ptr<SDL_Surface>(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                                            SDL_FreeSurface);
    };
    // The darkest pixel of a content rectangle (the screen is 640 x 960: two pixels a unit).
    const auto darkest = [](const SDL_Surface& s, float left, float top, float right, float bottom) {
        // Starts at the sum of the three channels for pure white, 765, so a result of 765 means
        // that the whole rectangle is white.
        int dark = 255 * 3;
        for (int y = static_cast<int>(top * 2); y < static_cast<int>(bottom * 2); ++y)
            for (int x = static_cast<int>(left * 2); x < static_cast<int>(right * 2); ++x) {
                Uint8 r, g, b;
                // The pitch is the row length in bytes and may include padding, so the row is
                // found by bytes before it is read as pixels.
                const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
                SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s.format, &r, &g, &b);
                dark = std::min(dark, r + g + b);
            }
        return dark;
    };

    f->setText(longName);
    auto idle = shot();
    EXPECT_EQ(darkest(*idle, 201, 165, 320, 195), 255 * 3) << "nothing beyond the right edge";
    EXPECT_LT(darkest(*idle, 100, 165, 200, 195), 200) << "the beginning of the name shows";

    f->focus();
    // The name is wider than the box, so typing at its end makes the field scroll; the beginning
    // now lies past the left edge and has to be cut there.
    rt->injectText({Kind::Typed, "!"});
    const auto caret = findCaret(*f);
    ASSERT_TRUE(caret);
    // Measured once and used for the later shots too, so those checks rely on the caret staying at
    // this spot when more text is typed.
    const Point at = caret->contentCentre();
    EXPECT_GT(at.x, 100 + 6);
    EXPECT_LE(at.x, 200 - 6) << "the caret stays inside the box";
    auto editing = shot();
    EXPECT_EQ(darkest(*editing, 0, 165, 99, 195), 255 * 3) << "nothing beyond the left edge";
    EXPECT_EQ(darkest(*editing, 201, 165, 320, 195), 255 * 3);
    // The strip looked at is one unit wide, narrower than the caret's 1.5, and ten high around its
    // centre. The limit adds up to 403 out of 765, so a white strip gives false.
    const auto caretShows = [&](const SDL_Surface& s) {
        return darkest(s, at.x - 0.5f, at.y - 5, at.x + 0.5f, at.y + 5) < 46 + 134 + 193 + 30;
    };
    EXPECT_TRUE(caretShows(*editing));
    runFrames(*rt, 600);
    EXPECT_FALSE(caretShows(*shot())) << "blinked off";
    rt->injectText({Kind::Typed, "?"});
    EXPECT_TRUE(caretShows(*shot())) << "on again at once while typing";
}
