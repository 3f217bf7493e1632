#pragma once
// A confirmation window: the engine's modal alert with an icon, a width as a
// share of the content width and a place of its own, above everything. It
// is an alert in all else: the driver's `alert N` presses its buttons and
// the trace shows it as an `alert` event.

#include <optional>
#include <string>
#include <vector>

#include "engine/common/affine.h"
#include "engine/widgets/alerts.h"

namespace engine {

struct ConfirmWindowSpec {
    std::string title;
    std::string text;
    std::string icon;                  // an image file
    std::vector<std::string> buttons;  // "OK" alone when empty
    float widthPercent = 65;           // of the content width
    std::optional<Point> centre;       // the content's centre when not given
};

// Called with the pressed button's number, from 1.
void showConfirmWindow(Alerts& alerts, const ConfirmWindowSpec& spec, Alerts::Callback callback);

}  // namespace engine
