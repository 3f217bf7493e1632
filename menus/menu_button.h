#pragma once
// What the two menus share: image buttons made from the rows of the screen's
// table, each leading to a scene of its own.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/widgets/image_button.h"
#include "shell/navigation.h"

namespace pebbleward {

struct App;

struct MenuButton {
    std::string id;
    std::string image;
    std::string pressed;  // the same image when empty
    float width, height;
    float x, y;
    std::string opens;  // the scene it leads to
    bool tapSound = true;
};

// Makes the buttons in the order of the rows. A touch ending on one plays
// `tapSound` (when its row says so) and leaves scene `from` for the row's
// scene (see leaveFor).
std::vector<std::shared_ptr<engine::ImageButton>> placeButtons(App& app, engine::Group& layer,
                                                               std::span<const MenuButton> rows,
                                                               const std::string& from, double slideMs,
                                                               const std::function<void()>& beforeLeaving = {});

}  // namespace pebbleward
