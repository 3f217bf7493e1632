#pragma once
// A one-line text input: its own background, the text (or a placeholder
// while it is empty) and, while the keyboard is its, a blinking caret and the
// input method's composition underlined after the text. What is longer than
// the box is cut off at its edges; while editing, the line scrolls so the
// caret stays in view. A touch that began on the field and ends over it
// gives it the keyboard. The numeric variant keeps digits only.

#include <functional>
#include <memory>
#include <string>

#include "engine/common/color.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/input/text_input.h"
#include "engine/widgets/widget_context.h"

namespace engine {

struct TextFieldSpec {
    std::string id;
    float width = 200, height = 30;
    std::string font = "system";
    float size = 16;
    Color textColor{0, 0, 0, 1};
    Color background{1, 1, 1, 1};
    std::string placeholder;
    std::string text;
    bool numeric = false;
};

enum class TextFieldPhase {
    Began,      // the field took the keyboard
    Edited,     // its text changed
    Ended,      // the keyboard went elsewhere or was dismissed
    Submitted,  // enter
};

class Caret;

class TextField : public Group, public TextReceiver {
public:
    TextField(WidgetContext ui, const TextFieldSpec& spec);

    const char* kind() const override { return "text_field"; }
    void describe(nlohmann::json& out) const override;

    const std::string& text() const { return text_; }
    // Changes the text without an event; a numeric field keeps its digits.
    void setText(const std::string& text);
    // The input method's text under way, shown but not yet part of the text.
    const std::string& composition() const { return composition_; }
    bool editing() const;

    // Called with the field after each phase.
    std::function<void(TextField&, TextFieldPhase)> onInput;

    // Gives the field the keyboard, as a touch on it does.
    void focus();
    // Takes the keyboard from the field, which then ends editing.
    void dismissKeyboard();

    void edit(const TextEdit& edit) override;
    void blur() override;

protected:
    void markRemoved() override;

private:
    bool handle(const TouchEvent& e);
    void changeText(std::string text);
    void notify(TextFieldPhase phase);
    void layout();

    WidgetContext ui_;
    bool numeric_;
    std::string text_, composition_;
    std::string placeholder_;
    std::shared_ptr<Rect> background_, underline_;
    std::shared_ptr<Caret> caret_;
    // The line moves inside the clipped box to keep the caret in view.
    std::shared_ptr<Group> box_, line_;
    std::shared_ptr<Text> shown_, placeholderText_, composing_;
};

}  // namespace engine
