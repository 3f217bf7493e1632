/*
 * Passes the spec on as an alert with its own look; stacking, tracing and presses stay with
 * Alerts.
 */
#include "engine/widgets/confirm_window.h"

namespace engine {

void showConfirmWindow(Alerts& alerts, const ConfirmWindowSpec& spec, Alerts::Callback callback) {
    alerts.show(spec.title, spec.text, spec.buttons, std::move(callback),
                {.icon = spec.icon, .widthPercent = spec.widthPercent, .centre = spec.centre});
}

}  // namespace engine
