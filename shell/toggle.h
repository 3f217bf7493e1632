#pragma once
// An on/off switch: a group showing its on face or its off face, flipping
// when a touch begins on the face that shows, and telling its owner through
// a callback. Faces are images (at a given size or their own) or texts.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/group.h"

namespace engine {
class Graphics;
}

namespace pebbleward {

class Toggle;

struct ToggleParams {
    using Rgb = std::array<int, 3>;  // each 0 to 255

    std::string on, off;  // image files of the faces
    std::optional<float> onWidth, onHeight, offWidth, offHeight;
    std::optional<std::string> onText, offText;
    std::string font = "system";
    float textSize = 16;
    std::optional<Rgb> textColorOn, textColorOff;
    // The starting state, by the rule of toggleIsOn: null (not given) is on.
    nlohmann::json state;
    // Called with the toggle after each change made by touch.
    std::function<void(Toggle&)> callback;
};

// A value counts as off only when it reads "false" as text: the boolean false
// or the text "false". Anything else, null and 0 included, is on.
bool toggleIsOn(const nlohmann::json& value);

class Toggle : public engine::Group {
public:
    // Throws std::invalid_argument when no parameters are given.
    static std::shared_ptr<Toggle> create(engine::Group* parent, engine::Graphics& graphics,
                                          const std::optional<ToggleParams>& params);

    bool state() const { return state_; }
    // Sets the state by the rule of toggleIsOn and shows its face; with notify,
    // then calls the callback, even when nothing changed.
    void setState(const nlohmann::json& value, bool notify);

private:
    Toggle(engine::Graphics& graphics, const ToggleParams& params);
    void showState();

    std::shared_ptr<engine::DisplayObject> onFace_, offFace_;
    std::function<void(Toggle&)> callback_;
    bool state_ = true;
};

}  // namespace pebbleward
