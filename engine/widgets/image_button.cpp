#include "engine/widgets/image_button.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"

namespace engine {

namespace {

std::shared_ptr<Image> buttonImage(Runtime& rt, Group* parent, const std::string& file, float w, float h) {
    return w > 0 && h > 0 ? make<Image>(parent, rt.graphics(), file, w, h) : make<Image>(parent, rt.graphics(), file);
}

}  // namespace

ImageButton::ImageButton(Runtime& rt, const ImageButtonSpec& spec) : rt_(rt), normalFile_(spec.normal) {
    id = spec.id;
    normal_ = buttonImage(rt, this, spec.normal, spec.width, spec.height);
    pressed_ = buttonImage(rt, this, spec.pressed.empty() ? spec.normal : spec.pressed, spec.width, spec.height);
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

bool ImageButton::handle(const TouchEvent& e) {
    // The handler may remove this button (a screen that leaves): keep it alive until we return.
    auto self = shared_from_this();
    const bool over = normal_->hitTest({e.x, e.y});
    switch (e.phase) {
        case TouchPhase::Began:
            rt_.touches().setFocus(self, e.touchId);
            showPressed(true);
            if (onPress) onPress(e);
            break;
        case TouchPhase::Moved: showPressed(over); break;
        case TouchPhase::Ended:
            showPressed(false);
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
