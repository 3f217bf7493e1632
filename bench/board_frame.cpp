#include "board_frame.h"

#include <cmath>
#include <stdexcept>

#include "engine/display/polyline.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/image_button.h"
#include "shell/app.h"
#include "shell/navigation.h"

namespace {

constexpr double kSlideMs = 200;
// Capital B's chooser button, and the board's "show me" button on 320 x 480.
constexpr engine::Point kLetterB{105, 90}, kShowMe{290, 90};

// Down the right of the letter, swinging across its bowls: far enough from
// the first marker that nothing passes.
engine::Point inkPoint(size_t i) {
    const float t = static_cast<float>(i) / static_cast<float>(kInkPoints - 1);
    return {200 + 45 * std::sin(6 * static_cast<float>(M_PI) * t), 110 + 210 * t};
}

}  // namespace

BoardFrame::BoardFrame(Target target) : app_(target) {
    auto& rt = app_.rt();
    pebbleward::leaveFor(rt, rt.scenes().currentName(), "scr_letter_level", kSlideMs);
    app_.runFor(kSlideMs + rt.frameMs());
    tap(kLetterB.x, kLetterB.y);

    rt.injectTouch(engine::TouchPhase::Began, 1, inkPoint(0));
    for (size_t i = 1; i < kInkPoints; ++i) rt.injectTouch(engine::TouchPhase::Moved, 1, inkPoint(i));
    rt.injectTouch(engine::TouchPhase::Ended, 1, inkPoint(kInkPoints - 1));
    tap(kShowMe.x, kShowMe.y);

    rt.onFrame([this](const engine::FrameEvent&) {
        if (demonstrating()) return;
        // The button as the finger would press it; the app's own object, found by its id.
        const auto showMe = std::const_pointer_cast<engine::DisplayObject>(app_.find("btn_showme"));
        if (auto button = std::dynamic_pointer_cast<engine::ImageButton>(showMe)) button->activate();
    });
    app_.runFor(500);  // the hand well on its way
    size_t inked = 0;
    forEachObject(rt.stage(), [&](const engine::DisplayObject& o) {
        if (const auto* line = dynamic_cast<const engine::Polyline*>(&o)) inked += line->points().size();
    });
    if (inked != kInkPoints || !demonstrating() || !app_.find("letter_img"))
        throw std::runtime_error("the board of B shows no ink of 300 points, or no hand");
}

void BoardFrame::tap(float x, float y) {
    auto& rt = app_.rt();
    rt.injectTouch(engine::TouchPhase::Began, 2, {x, y});
    rt.stepFrame();
    rt.injectTouch(engine::TouchPhase::Ended, 2, {x, y});
    rt.stepFrame();
}
