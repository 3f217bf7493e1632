/*
 * Touches, the text input and outside callers change one of two strings, the settled text or the
 * composition, and a shared layout pass then redraws both, places the caret and scrolls. A touch
 * takes the touch focus and, when it ends over the background, asks the shared text input for the
 * keyboard. Whether the field is being edited is not stored here but asked of that text input, so
 * layout has to run after a change of focus as well as of text. Events go out after the layout,
 * when strings and picture already agree.
 */
#include "engine/widgets/text_field.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/common/clock.h"
#include "engine/common/utf8.h"
#include "engine/input/touches.h"

namespace engine {

namespace {

constexpr float kPadding = 6;
const Color kEdge{0.55f, 0.55f, 0.6f, 1};
const Color kPlaceholder{0.6f, 0.6f, 0.62f, 1};
const Color kCaret = Color::rgb255(46, 134, 193);
constexpr float kCaretWidth = 1.5f;
// On as long as off, as phones blink theirs.
constexpr double kBlinkMs = 530;

// Works byte by byte. The bytes of a multi-byte UTF-8 character all lie outside '0' to '9', so
// such a character vanishes whole: "1a2é" gives "12".
std::string digitsOf(const std::string& text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

std::shared_ptr<Text> lineAt(Group* parent, Graphics& graphics, const std::string& text, const TextStyle& style,
                             float left) {
    auto line = make<Text>(parent, graphics, text, style);
    // Anchored at its left edge, so a longer text grows to the right while x stays its start.
    // layout() relies on this when it takes x plus width as the end.
    line->anchorX = 0;
    line->setPosition(left, 0);
    return line;
}

}  // namespace

// Shown for a blink, hidden for one, starting afresh at every change so the
// child sees where the next letter goes.
class Caret : public Rect {
public:
    Caret(const Clock& clock, float height) : Rect(kCaretWidth, height), clock_(clock) {}
    void restart() { since_ = clock_.nowMs(); }

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override {
        // The remainder is the time into the current on-and-off cycle of 1060 ms: at 500 ms the
        // caret shows, at 600 it is hidden, and at 1100 the remainder is 40, so it shows again.
        if (std::fmod(clock_.nowMs() - since_, 2 * kBlinkMs) < kBlinkMs) Rect::drawSelf(canvas, transform, alpha);
    }

private:
    const Clock& clock_;
    double since_ = 0;
};

TextField::TextField(WidgetContext ui, const TextFieldSpec& spec)
    : ui_(ui), numeric_(spec.numeric), placeholder_(spec.placeholder) {
    id = spec.id;
    text_ = numeric_ ? digitsOf(spec.text) : spec.text;
    background_ = make<Rect>(this, spec.width, spec.height, 6);
    background_->fill = spec.background;
    background_->stroke = kEdge;
    background_->strokeWidth = 1;
    const float left = -spec.width / 2 + kPadding;
    box_ = make<Group>(this);
    // Measured from the field's centre: a width of 200 gives a left edge of -94 and 188 to draw
    // in.
    box_->clip = Box{left, -spec.height / 2, spec.width - 2 * kPadding, spec.height};
    line_ = make<Group>(box_.get());
    placeholderText_ = lineAt(line_.get(), ui.graphics, placeholder_, {spec.font, spec.size, kPlaceholder}, left);
    const TextStyle style{spec.font, spec.size, spec.textColor};
    shown_ = lineAt(line_.get(), ui.graphics, text_, style, left);
    composing_ = lineAt(line_.get(), ui.graphics, "", style, left);
    underline_ = make<Rect>(line_.get(), 0, 1.5f);
    underline_->fill = spec.textColor;
    caret_ = make<Caret>(line_.get(), ui.clock, spec.size * 1.1f);
    caret_->fill = kCaret;
    layout();
    // The field itself keeps this handler, so a strong pointer to the field in it would be a cycle
    // that keeps the field alive.
    onTouch = [this](const TouchEvent& e) { return handle(e); };
}

void TextField::describe(nlohmann::json& out) const {
    out["text"] = text_;
    out["placeholder"] = placeholder_;
    if (numeric_) out["numeric"] = true;
    if (!composition_.empty()) out["composition"] = composition_;
}

bool TextField::editing() const {
    return ui_.textInput.focused(this);
}

void TextField::setText(const std::string& text) {
    // Leaves a composition under way as it is. As nobody is notified, an onInput handler can call
    // this without being called again.
    text_ = numeric_ ? digitsOf(text) : text;
    layout();
}

void TextField::focus() {
    // A second tap while editing stops here, so it sends no second Began.
    if (editing() || removed()) return;
    const Point centre = contentCentre();
    const float w = background_->width(), h = background_->height();
    auto self = std::static_pointer_cast<TextField>(shared_from_this());
    // The centre is turned into a top-left corner: a field of 56 by 36 centred at (160, 170) is
    // passed on as the rectangle from (132, 152).
    ui_.textInput.focus(self, {centre.x - w / 2, centre.y - h / 2, w, h});
    layout();
    notify(TextFieldPhase::Began);
}

void TextField::dismissKeyboard() {
    if (editing()) ui_.textInput.dismiss();
}

bool TextField::handle(const TouchEvent& e) {
    if (e.phase != TouchPhase::Began && !e.focused) return false;  // a touch that began elsewhere
    auto self = shared_from_this();
    // The focus ties the rest of this touch to the field, so Ended has to test for itself whether
    // the finger is still over the background.
    if (e.phase == TouchPhase::Began) ui_.touches.setFocus(self, e.touchId);
    if (e.phase == TouchPhase::Ended && background_->hitTest({e.x, e.y})) focus();
    return true;
}

void TextField::edit(const TextEdit& edit) {
    auto keepAlive = shared_from_this();  // an event handler may remove the field
    switch (edit.kind) {
        case TextEdit::Kind::Typed:
            // Typed text takes the place of the composition. Even when the digit filter leaves
            // nothing to add, changeText() still lays out, so the cleared composition leaves the
            // screen, but it sends no Edited.
            composition_.clear();
            changeText(text_ + (numeric_ ? digitsOf(edit.text) : edit.text));
            break;
        case TextEdit::Kind::Composing:
            composition_ = numeric_ ? std::string{} : edit.text;
            layout();
            break;
        case TextEdit::Kind::Backspace:
            // While composing, the input method deletes within its own text.
            if (composition_.empty() && !text_.empty()) changeText(text_.substr(0, lastCharacterStart(text_)));
            break;
        case TextEdit::Kind::Submit: notify(TextFieldPhase::Submitted); break;
    }
}

void TextField::blur() {
    // A composition still under way is dropped without joining the text, so a handler of Ended
    // sees only what was settled before.
    composition_.clear();
    layout();
    notify(TextFieldPhase::Ended);
}

void TextField::markRemoved() {
    ui_.textInput.release(this);
    Group::markRemoved();
}

void TextField::changeText(std::string text) {
    if (text == text_) {
        layout();
        return;
    }
    text_ = std::move(text);
    layout();
    notify(TextFieldPhase::Edited);
}

void TextField::notify(TextFieldPhase phase) {
    if (!onInput || removed()) return;
    // Called through a copy, because the handler may assign a new onInput, which would destroy the
    // function while it runs.
    auto handler = onInput;
    handler(*this, phase);
}

void TextField::layout() {
    const bool editing = this->editing();
    shown_->setText(text_);
    composing_->setText(composition_);
    placeholderText_->visible = text_.empty() && composition_.empty();
    // Text, composition and caret follow one another, each starting where the last one ends, so
    // both texts must be set before a width is read. A text 60 wide from -94 ends at -34; a
    // composition 20 wide then puts the caret at -13.
    const float end = shown_->x + shown_->width();
    composing_->x = end;
    underline_->setSize(composing_->width(), underline_->height());
    // Placed by its centre, hence half the composition's width; half the text's height brings it
    // to the foot of the line.
    underline_->setPosition(end + composing_->width() / 2, shown_->height() / 2);
    underline_->visible = !composition_.empty();
    const float caretX = end + composing_->width() + 1;
    caret_->setPosition(caretX, 0);
    caret_->visible = editing;
    caret_->restart();
    // Scrolled only as far as the caret needs; an idle field shows its beginning.
    const Box& box = *box_->clip;
    // In a field 200 wide the box ends at 94. A caret at 120 reaches to 120.75, so the line moves
    // to -26.75; a caret at 50 needs no move and gives 0.
    line_->x = editing ? -std::max(0.0f, caretX + kCaretWidth / 2 - (box.x + box.width)) : 0;
}

}  // namespace engine
