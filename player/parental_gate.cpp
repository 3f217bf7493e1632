/*
 * Puts an action behind two steps: a small button that must be held, then a modal window that asks
 * for a sum. The hold is timed by the transition that fills the button's bar, so finishing it
 * opens the window and letting go cancels it. The window closes at the first answer, right or
 * wrong, and the action follows only a right one, so another try takes another hold.
 */
#include "player/parental_gate.h"

#include <random>
#include <utility>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/image_button.h"
#include "engine/widgets/text_field.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

using engine::make;

const engine::Color kInk = engine::Color::rgb255(61, 59, 142);
const engine::Color kQuiet = engine::Color::rgb255(120, 112, 100);
constexpr float kButtonWidth = 58, kButtonHeight = 18;
// Sums of two numbers from 3 to 9: from 6 to 18, past what a small child adds.
constexpr int kSmallest = 3, kLargest = 9;

// A window that is already gone is left alone, so a second call for the same one does nothing.
void closeWindow(const std::weak_ptr<engine::Group>& window) {
    if (auto open = engine::alive(window)) open->removeSelf();
}

// A yellow button of the app's own with a word on it.
std::shared_ptr<engine::ImageButton> wordButton(App& app, engine::Group& parent, const std::string& id,
                                                const std::string& word, engine::Point at) {
    auto button = make<engine::ImageButton>(
        &parent, app.rt.widgets(),
        engine::ImageButtonSpec{.id = id, .normal = "images/button/btn_blank.png", .width = 100, .height = 34});
    button->setPosition(at.x, at.y);
    make<engine::Text>(button.get(), app.rt.graphics(), word, engine::TextStyle{app.myapp.fontBold, 15, kInk});
    return button;
}

// The modal window with the sum; `action` runs on the right answer.
void openSum(App& app, engine::Group& windowLayer, const ParentalGateSpec& spec, const std::function<void()>& action) {
    // Both bounds are inclusive, so each number is one of seven, and the two may be equal.
    std::uniform_int_distribution<int> pick(kSmallest, kLargest);
    const int a = pick(app.random), b = pick(app.random);
    const float W = app.W, H = app.H;
    auto window = make<engine::Group>(&windowLayer);
    window->id = "parental_gate";
    // The handlers below belong to children of the window. A strong pointer in them would close a
    // cycle, and the window would stay in memory after it was removed.
    std::weak_ptr<engine::Group> weakWindow = window;

    // Nothing beneath takes touches while the sum shows; the spare strips are covered too.
    auto dim = make<engine::Rect>(window.get(), W + 200, H + 200);
    dim->setPosition(W / 2, H / 2);
    dim->fill = {0, 0, 0, 0.45f};
    dim->onTouch = [](const engine::TouchEvent&) { return true; };
    // In the upper half, clear of a phone's keyboard.
    make<engine::Image>(window.get(), app.rt.graphics(), "images/bg_rank.png", 290, 190)->setPosition(W / 2, 170);
    // Captures by reference because it is called only within this function; the handlers further
    // down outlive the call and so capture by value.
    const auto line = [&](const std::string& text, float size, float y) {
        make<engine::Text>(window.get(), app.rt.graphics(), text, engine::TextStyle{app.myapp.fontBold, size, kInk})
            ->setPosition(W / 2, y);
    };
    line("For grown-ups", 17, 100);
    line(spec.purpose, 13, 128);
    auto sum = make<engine::Text>(window.get(), app.rt.graphics(), std::to_string(a) + " + " + std::to_string(b) + " =",
                                  engine::TextStyle{app.myapp.fontBold, 24, kInk});
    sum->id = "parental_sum";
    sum->setPosition(W / 2 - 30, 170);
    auto answer = make<engine::TextField>(
        window.get(), app.rt.widgets(),
        engine::TextFieldSpec{
            .id = "parental_answer", .width = 56, .height = 36, .font = app.myapp.font, .size = 22, .numeric = true});
    answer->setPosition(W / 2 + 50, 170);
    std::weak_ptr<engine::TextField> weakAnswer = answer;

    // Compares text, not numbers: for 7 + 8 the answer "15" passes, while "015" and an empty field
    // do not. The right answer is worked out once, here, and carried along as a string.
    const auto check = [weakWindow, weakAnswer, right = std::to_string(a + b), action] {
        const auto field = engine::alive(weakAnswer);
        // The answer is read before the window closes, since the field goes with it. The action
        // comes last, so whatever it opens does not share the stage with this window.
        const bool passed = field && field->text() == right;
        closeWindow(weakWindow);
        if (passed) action();
    };
    // Other phases are ignored: Edited would judge a half-typed answer, and Ended would close the
    // window as soon as the keyboard was put away.
    answer->onInput = [check](engine::TextField&, engine::TextFieldPhase phase) {
        if (phase == engine::TextFieldPhase::Submitted) check();
    };
    wordButton(app, *window, "parental_confirm", spec.confirm, {W / 2 - 60, 225})->onRelease =
        [check](const engine::TouchEvent&) { check(); };
    wordButton(app, *window, "parental_cancel", "Cancel", {W / 2 + 60, 225})->onRelease =
        [weakWindow](const engine::TouchEvent&) { closeWindow(weakWindow); };
    // Comes after the field has its position, because focus() passes the field's rectangle on as
    // it stands at that moment.
    answer->focus();
}

// Held for kParentalHoldMs, it opens the sum; let go earlier, or slid off,
// it empties its bar and does nothing.
class HoldButton : public engine::Group {
public:
    // The window layer must already be owned by a shared pointer, as groups from make() are,
    // because shared_from_this() throws otherwise.
    HoldButton(App& app, engine::Group& windowLayer, ParentalGateSpec spec, std::function<void()> action)
        : app_(app),
          windowLayer_(std::static_pointer_cast<engine::Group>(windowLayer.shared_from_this())),
          spec_(std::move(spec)),
          action_(std::move(action)) {
        // Reads the member, since the parameter `spec` has been moved from by now.
        id = spec_.id;
        face_ = make<engine::Rect>(this, kButtonWidth, kButtonHeight, 6);
        face_->fill = {1, 1, 1, 0.5f};
        face_->stroke = kQuiet;
        face_->strokeWidth = 1;
        bar_ = make<engine::Rect>(this, 0, kButtonHeight, 6);
        // Held at its left end, on the face's left edge, so the bar fills to the right, from -29
        // to 29, and not outwards from the middle.
        bar_->anchorX = 0;
        bar_->x = -kButtonWidth / 2;
        bar_->fill = engine::Color::rgb255(91, 192, 235, 160);
        make<engine::Text>(this, app.rt.graphics(), spec_.label, engine::TextStyle{app.myapp.font, 10, kQuiet});
        onTouch = [this](const engine::TouchEvent& e) { return handle(e); };
    }

private:
    bool handle(const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began && !e.focused) return false;  // began elsewhere
        switch (e.phase) {
            case engine::TouchPhase::Began:
                app_.rt.touches().setFocus(shared_from_this(), e.touchId);
                // The bar's growth from 0 to 58 is itself the timer, so what the finger sees and
                // what opens the window cannot drift apart.
                hold_ = app_.rt.transition(bar_, {.to = {{engine::Property::Width, kButtonWidth}},
                                                  .time = kParentalHoldMs,
                                                  .onComplete = [this] { held(); }});
                break;
            case engine::TouchPhase::Moved:
                // Sliding off ends this hold for good: moving back over the face starts nothing,
                // and a new touch has to begin.
                if (!face_->hitTest({e.x, e.y})) letGo();
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Cancelled: letGo(); break;
        }
        return true;
    }

    // The transition completes only while the bar, and so this button, is on the stage.
    void held() {
        if (auto windows = engine::alive(windowLayer_)) openSum(app_, *windows, spec_, action_);
    }

    // Runs as well when the finger lifts after a full hold, which empties the bar for the next
    // time.
    void letGo() {
        // Cancelled before the bar is emptied, or a transition still running would widen it again.
        app_.rt.cancelTransition(hold_);
        bar_->setSize(0, kButtonHeight);
    }

    App& app_;
    // Weak, so the button does not keep the layer alive; held() opens nothing once the layer is
    // gone.
    std::weak_ptr<engine::Group> windowLayer_;
    ParentalGateSpec spec_;
    std::function<void()> action_;
    std::shared_ptr<engine::Rect> face_, bar_;
    engine::Handle hold_;
};

}  // namespace

void placeParentalGate(App& app, engine::Group& layer, engine::Group& windowLayer, const ParentalGateSpec& spec,
                       std::function<void()> action) {
    // The returned pointer is not kept, so from here on the button lives as long as its layer
    // holds it.
    make<HoldButton>(&layer, app, windowLayer, spec, std::move(action))->setPosition(spec.at.x, spec.at.y);
}

}  // namespace pebbleward
