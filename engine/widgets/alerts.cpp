/*
 * Builds each alert as a group in the overlay and keeps it on a stack with its button count and
 * callback. A touch released over a button and a direct call both end in press(), which closes the
 * topmost alert before telling its callback.
 */
#include "engine/widgets/alerts.h"

#include <algorithm>

#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/input/text_input.h"
#include "engine/input/touches.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

const Color kDim{0, 0, 0, 0.45f};
const Color kPanel{0.98f, 0.97f, 0.94f, 1};
const Color kInk = Color::rgb255(61, 59, 142);
const Color kButton = Color::rgb255(91, 192, 235);
const Color kButtonEdge = Color::rgb255(46, 134, 193);
constexpr float kIconSize = 40;

}  // namespace

std::shared_ptr<Group> Alerts::build(const std::string& title, const std::string& message,
                                     const std::vector<std::string>& buttons, const AlertLook& look) {
    const Viewport& viewport = screen_.viewport();
    const Size content = viewport.content();
    const float contentW = static_cast<float>(content.width);
    auto view = make<Group>(&overlay_);

    // Covers the whole screen, spare strips included, and swallows touches.
    const Size screen = viewport.screen();
    const float scale = viewport.scale();
    // Dividing by the scale turns the screen's size into the content units that the view is laid
    // out in.
    auto dim =
        make<Rect>(view.get(), static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale);
    dim->fill = kDim;
    dim->setPosition(contentW / 2, static_cast<float>(content.height) / 2);
    dim->onTouch = [](const TouchEvent&) { return true; };

    const Point centre = look.centre.value_or(Point{contentW / 2, static_cast<float>(content.height) / 2});
    const float iconSpace = look.icon.empty() ? 0 : kIconSize + 10;
    // The icon sits above the title: the rest moves down by half its room.
    const float cx = centre.x, cy = centre.y + iconSpace / 2;

    // Made without a parent because the panel's width depends on theirs; they are inserted after
    // the panel so that they lie over it.
    auto titleText = make<Text>(nullptr, ui_.graphics, title, TextStyle{"systemBold", 17, kInk});
    auto messageText = make<Text>(nullptr, ui_.graphics, message, TextStyle{"system", 14, kInk});
    // Without a percentage, the wider text plus 40 decides, kept between 240 and the content width
    // less 20: texts up to 180 wide give a panel of 200 to 220, raised to 240.
    const float panelW = look.widthPercent > 0 ? contentW * look.widthPercent / 100
                                               : std::clamp(std::max(titleText->width(), messageText->width()) + 40,
                                                            240.0f, contentW - 20);
    // With an icon the panel is 200 high and the rest moves down by 25, so the buttons stay 15
    // above the bottom edge, as they do without one.
    const float panelH = 150 + iconSpace;
    auto panel = make<Rect>(view.get(), panelW, panelH, 14);
    panel->id = "alert_panel";
    panel->fill = kPanel;
    panel->stroke = kButtonEdge;
    panel->strokeWidth = 2;
    panel->setPosition(centre.x, centre.y);
    if (!look.icon.empty()) {
        auto icon = make<Image>(view.get(), ui_.graphics, look.icon, kIconSize, kIconSize);
        icon->setPosition(cx, centre.y - panelH / 2 + 12 + kIconSize / 2);
    }

    view->insert(titleText);
    titleText->setPosition(cx, cy - 45);
    view->insert(messageText);
    messageText->setPosition(cx, cy - 15);

    const float gap = 12;
    // Needs at least one button, which show() ensures. Gaps go between the buttons and at both
    // ends: two buttons in a panel of 240 are (240 - 36) / 2 = 102 wide, centred 57 either side of
    // cx.
    const float buttonW = (panelW - gap * static_cast<float>(buttons.size() + 1)) / static_cast<float>(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float bx = cx - panelW / 2 + gap + buttonW / 2 + static_cast<float>(i) * (buttonW + gap);
        auto button = make<Rect>(view.get(), buttonW, 40, 10);
        button->fill = kButton;
        button->stroke = kButtonEdge;
        button->strokeWidth = 2;
        button->setPosition(bx, cy + 40);
        button->id = "alert_button_" + std::to_string(i + 1);
        auto label = make<Text>(view.get(), ui_.graphics, buttons[i], TextStyle{"systemBold", 16, {1, 1, 1, 1}});
        label->setPosition(bx, cy + 40);
        const int number = static_cast<int>(i + 1);
        // The weak pointer keeps the button from owning itself through its own handler. While the
        // handler runs, self holds the button, since press() removes the view it belongs to.
        button->onTouch = [this, number, weak = std::weak_ptr<Rect>(button)](const TouchEvent& e) {
            auto self = alive(weak);
            if (!self) return true;
            if (e.phase == TouchPhase::Began) ui_.touches.setFocus(self, e.touchId);
            if (e.phase != TouchPhase::Began && !e.focused) return true;  // began elsewhere: presses nothing
            // A release outside the button presses nothing and leaves the alert open.
            if (e.phase == TouchPhase::Ended && self->hitTest({e.x, e.y})) press(number);
            return true;
        };
    }
    return view;
}

void Alerts::show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  Callback callback, const AlertLook& look) {
    nlohmann::json fields = {{"title", title}, {"message", message}, {"buttons", buttons}};
    if (!look.icon.empty()) fields["icon"] = look.icon;
    // The trace gets the buttons as passed, so an empty list is recorded as empty although "OK" is
    // shown.
    trace_.event("alert", fields);
    ui_.textInput.dismiss();  // nothing beneath a modal window is edited
    const auto labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
    stack_.push_back({build(title, message, labels, look), labels.size(), std::move(callback)});
}

bool Alerts::press(int n) {
    // With two buttons, 0 and 3 are refused and the alert stays open.
    if (stack_.empty() || n < 1 || static_cast<size_t>(n) > stack_.back().buttons) return false;
    // Taken off the stack before the callback runs, so the callback can open another alert without
    // this one still counting as open.
    Open top = std::move(stack_.back());
    stack_.pop_back();
    top.view->removeSelf();
    if (top.callback) top.callback(n);
    return true;
}

}  // namespace engine
