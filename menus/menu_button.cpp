/*
 * Turns each row of a table into an image button on the given layer and returns the buttons in row
 * order, so that callers can pick them by index.
 */
#include "menus/menu_button.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

std::vector<std::shared_ptr<engine::ImageButton>> placeButtons(App& app, engine::Group& layer,
                                                               std::span<const MenuButton> rows,
                                                               const std::string& from, double slideMs,
                                                               const std::function<void()>& beforeLeaving) {
    std::vector<std::shared_ptr<engine::ImageButton>> buttons;
    for (const auto& row : rows) {
        auto button = engine::make<engine::ImageButton>(
            &layer, app.rt.widgets(),
            engine::ImageButtonSpec{
                .id = row.id, .normal = row.image, .pressed = row.pressed, .width = row.width, .height = row.height});
        button->setPosition(row.x, row.y);
        // Row, scene name and callback are copied, because the caller's table may be gone when the
        // touch comes. Only the app is held by reference, so it must outlive the buttons.
        button->onRelease = [&app, row, from, slideMs, beforeLeaving](const engine::TouchEvent&) {
            if (row.tapSound) app.rt.audio().play(app.sounds.tapSound);
            leaveFor(app.rt, from, row.opens, slideMs, beforeLeaving);
        };
        buttons.push_back(std::move(button));
    }
    return buttons;
}

}  // namespace pebbleward
