/*
 * Two images lie in one group and exactly one is visible at a time. A touch that begins here takes
 * the focus, its moves switch the images, and its end calls onRelease if it is still over the
 * button. activate() reaches the same handler without a touch.
 */
#include "engine/widgets/image_button.h"

#include <nlohmann/json.hpp>

#include "engine/input/touches.h"

namespace engine {

namespace {

// Both sizes must be above zero to count; if just one is given, the image keeps its own size.
std::shared_ptr<Image> buttonImage(Graphics& graphics, Group* parent, const std::string& file, float w, float h) {
    return w > 0 && h > 0 ? make<Image>(parent, graphics, file, w, h) : make<Image>(parent, graphics, file);
}

}  // namespace

ImageButton::ImageButton(WidgetContext ui, const ImageButtonSpec& spec) : ui_(ui), normalFile_(spec.normal) {
    id = spec.id;
    normal_ = buttonImage(ui.graphics, this, spec.normal, spec.width, spec.height);
    pressed_ =
        buttonImage(ui.graphics, this, spec.pressed.empty() ? spec.normal : spec.pressed, spec.width, spec.height);
    pressed_->visible = false;
    onTouch = [this](const TouchEvent& e) { return handle(e); };
}

void ImageButton::describe(nlohmann::json& out) const {
    out["image"] = normalFile_;
}

void ImageButton::showPressed(bool pressed) {
    normal_->visible = !pressed;
    pressed_->visible = pressed;
}

void ImageButton::activate() {
    if (!onRelease || removed()) return;
    auto keepAlive = shared_from_this();
    // Called through a copy, so the handler may replace or clear onRelease while it runs.
    auto release = onRelease;
    release(TouchEvent{.phase = TouchPhase::Ended, .x = x, .y = y, .target = keepAlive});
}

bool ImageButton::handle(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began && !e.focused) return false;  // a touch that began elsewhere
    // The handler may remove this button (a screen that leaves): keep it alive until we return.
    auto self = shared_from_this();
    // Measured against the normal image whichever one shows, so a differently shaped pressed image
    // doesn't change the touch area.
    const bool over = normal_->hitTest({e.x, e.y});
    switch (e.phase) {
        case TouchPhase::Began:
            ui_.touches.setFocus(self, e.touchId);
            showPressed(true);
            if (onPress) onPress(e);
            break;
        case TouchPhase::Moved: showPressed(over); break;
        case TouchPhase::Ended:
            showPressed(false);
            // A button removed since the touch began does not act.
            if (over && onRelease && !removed()) {
                auto release = onRelease;
                release(e);
            }
            break;
        case TouchPhase::Cancelled: showPressed(false); break;
    }
    return true;
}

}  // namespace engine
