/*
 * Builds both faces as children of one group and keeps both for the toggle's whole life; a flip
 * only changes which one is visible. A touch goes through setState, which converts the value by
 * toggleIsOn, swaps the faces and then notifies. The constructor sets the state directly, so
 * building a toggle never calls the callback.
 */
#include "shell/toggle.h"

#include <stdexcept>

#include "engine/display/shapes.h"

namespace pebbleward {

namespace {

using engine::Color;

const ToggleParams::Rgb kWhite{255, 255, 255};

// Holds references into the ToggleParams, so it must not outlive the makeFace call it is built
// for.
struct FaceSpec {
    const std::string& image;
    const std::optional<float>& width;
    const std::optional<float>& height;
    const std::optional<std::string>& text;
    ToggleParams::Rgb color;
};

std::shared_ptr<engine::DisplayObject> makeFace(engine::Group* parent, engine::Graphics& graphics,
                                                const ToggleParams& params, const FaceSpec& face) {
    // A full size wins over a text, and a text over an image at its own size. A width without a
    // height, or the reverse, is ignored.
    if (face.width && face.height)
        return engine::make<engine::Image>(parent, graphics, face.image, *face.width, *face.height);
    if (face.text) {
        const auto [r, g, b] = face.color;
        return engine::make<engine::Text>(parent, graphics, *face.text,
                                          engine::TextStyle{params.font, params.textSize, Color::rgb255(r, g, b)});
    }
    return engine::make<engine::Image>(parent, graphics, face.image);
}

}  // namespace

bool toggleIsOn(const nlohmann::json& value) {
    // JSON comparison does not convert between a number and a boolean, so 0 is not equal to false
    // and counts as on.
    return !(value == false || value == "false");
}

std::shared_ptr<Toggle> Toggle::create(engine::Group* parent, engine::Graphics& graphics,
                                       const std::optional<ToggleParams>& params) {
    if (!params) throw std::invalid_argument("You must supply parameters to make a new Toggle");
    auto toggle = std::shared_ptr<Toggle>(new Toggle(graphics, *params));
    // With no parent the returned pointer is the only owner, and the toggle dies with it.
    if (parent) parent->insert(toggle);
    return toggle;
}

Toggle::Toggle(engine::Graphics& graphics, const ToggleParams& params) : callback_(params.callback) {
    const auto colorOn = params.textColorOn.value_or(kWhite);
    // The off text takes the on colour when it has none of its own, and white when neither is
    // given.
    const auto colorOff = params.textColorOff.value_or(colorOn);
    onFace_ = makeFace(this, graphics, params, {params.on, params.onWidth, params.onHeight, params.onText, colorOn});
    offFace_ =
        makeFace(this, graphics, params, {params.off, params.offWidth, params.offHeight, params.offText, colorOff});
    state_ = toggleIsOn(params.state);
    showState();

    // Flips when a touch begins; the touch passes on to whatever lies beneath.
    onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began) setState(!state_, true);
        return false;
    };
}

void Toggle::setState(const nlohmann::json& value, bool notify) {
    state_ = toggleIsOn(value);
    showState();
    if (notify && callback_) {
        // The callback may take the toggle off the screen: keep it until we return.
        auto self = shared_from_this();
        auto callback = callback_;
        callback(*this);
    }
}

void Toggle::showState() {
    onFace_->visible = state_;
    offFace_->visible = !state_;
}

}  // namespace pebbleward
