#pragma once
// A button showing a normal and a pressed image. It keeps the touches that
// begin on it and acts when such a touch ends over it; a touch that began
// elsewhere passes over it to what lies beneath, pressing nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widgets/widget_context.h"

namespace engine {

struct ImageButtonSpec {
    std::string id;
    std::string normal;
    std::string pressed;          // the normal image when empty
    float width = 0, height = 0;  // the images' own size when 0
};

class ImageButton : public Group {
public:
    ImageButton(WidgetContext ui, const ImageButtonSpec& spec);

    const char* kind() const override { return "button"; }
    void describe(nlohmann::json& out) const override;
    const std::string& file() const { return normalFile_; }

    // A touch began on the button.
    std::function<void(const TouchEvent&)> onPress;
    // A touch that began on the button ended over it.
    std::function<void(const TouchEvent&)> onRelease;

    // Does what a release over the button does, for a key that stands in
    // for the button (the back key for a home button).
    void activate();

private:
    bool handle(const TouchEvent& e);
    void showPressed(bool pressed);

    WidgetContext ui_;
    std::string normalFile_;
    std::shared_ptr<Image> normal_, pressed_;
};

}  // namespace engine
