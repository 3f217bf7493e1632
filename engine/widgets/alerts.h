#pragma once
// Modal alerts, drawn by the engine so they look and behave the same in the
// window and headless: a title, a message and a row of buttons, and for a
// confirmation window (confirm_window.h) an icon over them, a width and a
// place. While one is open nothing beneath it takes touches.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/affine.h"
#include "engine/widgets/widget_context.h"

namespace engine {

class Group;
class Screen;
class Trace;

// How an alert differs from the plain one.
struct AlertLook {
    std::string icon;             // an image over the title; none when empty
    float widthPercent = 0;       // of the content width; fitted to the texts when 0
    std::optional<Point> centre;  // the content's centre when not given
};

class Alerts {
public:
    // Called with the pressed button's number, counted from 1.
    using Callback = std::function<void(int)>;

    // Alerts are drawn into `overlay`, sized to the screen as it is when each opens.
    Alerts(WidgetContext ui, Group& overlay, const Screen& screen, Trace& trace)
        : ui_(ui), overlay_(overlay), screen_(screen), trace_(trace) {}

    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Callback callback, const AlertLook& look = {});
    bool open() const { return !stack_.empty(); }
    // Presses button n (from 1) of the topmost alert; false when there is none.
    bool press(int n);

private:
    struct Open {
        std::shared_ptr<Group> view;
        size_t buttons;
        Callback callback;
    };
    std::shared_ptr<Group> build(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons, const AlertLook& look);

    WidgetContext ui_;
    Group& overlay_;
    const Screen& screen_;
    Trace& trace_;
    std::vector<Open> stack_;
};

}  // namespace engine
