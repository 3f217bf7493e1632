/*
 * Puts a tracing screen's layers, chooser buttons and board together, and links a finished trace
 * to the saved progress and to the star on its button. Layers come first, because the board and
 * buttons are placed on them, and makeBoard() has to run before openBoard(), which uses the board
 * without a null check. A completed trace returns through the callback given to the board, which
 * updates the progress first and the chooser after it.
 */
#include "tracing/tracing_host.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/navigation.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

constexpr const char* kTracedStar = "images/traced_star.png";

// On the button's top right corner, a little out of it, so the character stays in sight.
void addTracedStar(engine::Group& layer, const engine::ImageButton& button, engine::Graphics& graphics) {
    // The shorter side decides: 50 by 60 gives 20, while 100 by 80 would give 32 and is held at
    // 26.
    const float size = std::clamp(0.4f * std::min(button.width(), button.height()), 18.0f, 26.0f);
    auto star = engine::make<engine::Image>(&layer, graphics, kTracedStar, size, size);
    star->setPosition(button.x + button.width() / 2 - size * 0.3f, button.y - button.height() / 2 + size * 0.3f);
    // The prefix keeps the star's id apart from the button's plain number, which openBoard()
    // searches for.
    star->id = "traced_" + button.id;
}

}  // namespace

TracingHost::TracingHost(App& app) : app_(app), progress_(TracingProgress::load(app.rt)) {}

std::shared_ptr<engine::Group> TracingHost::addLayer() {
    // Kept in layers_ as well, so that cleanLayers() and destroy() reach it.
    auto layer = engine::make<engine::Group>(&app_.rt.appLayer());
    layers_.push_back(layer);
    return layer;
}

void TracingHost::makeBoard(std::shared_ptr<engine::Group> background, std::shared_ptr<engine::Group> content) {
    board_ = std::make_shared<TracingBoard>(app_, std::move(background), std::move(content));
}

std::shared_ptr<engine::ImageButton> TracingHost::addImageButton(engine::Group& layer, const std::string& id,
                                                                 const std::string& image, float width, float height,
                                                                 float x, float y) {
    auto button = engine::make<engine::ImageButton>(
        &layer, app_.rt.widgets(),
        engine::ImageButtonSpec{.id = id, .normal = image, .width = width, .height = height});
    button->setPosition(x, y);
    return button;
}

std::shared_ptr<engine::ImageButton> TracingHost::addCharacterButton(engine::Group& layer, const TracingSet& set,
                                                                     const GridCell& cell, const std::string& image,
                                                                     float width, float height) {
    auto button = addImageButton(layer, std::to_string(cell.id), image, width, height, cell.x, cell.y);
    if (progress_.traced(set, cell.id)) addTracedStar(layer, *button, app_.rt.graphics());
    return button;
}

void TracingHost::openBoard(const TracingSet& set, int id, const BoardConfig& config, const BoardCharacter& character,
                            const TracePath& path, const std::shared_ptr<engine::Group>& chooser) {
    std::weak_ptr<engine::Group> layer = chooser;
    // Runs long after openBoard() has returned, so `set` and `id` are copied; the weak pointer
    // keeps the callback from holding the chooser alive.
    board_->open(config, character, path, chooser, [this, set, id, layer] {
        // A repeated trace stops here, otherwise the button would get a second star.
        if (progress_.traced(set, id)) return;
        progress_.markTraced(set, id);
        // The chooser is hidden under the board: the star is there when it shows again.
        auto chooser = engine::alive(layer);
        // The progress is already marked by now, so a chooser that is gone costs only the star.
        if (!chooser) return;
        std::shared_ptr<engine::ImageButton> button;  // found first: the star joins the children searched
        for (const auto& child : chooser->children())
            if (child->id == std::to_string(id)) button = std::dynamic_pointer_cast<engine::ImageButton>(child);
        if (button) addTracedStar(*chooser, *button, app_.rt.graphics());
    });
}

void TracingHost::addHomeButton(engine::Group& layer, float width, float height, float x, float y, double slideMs) {
    auto home = addImageButton(layer, "btn_home", "images/btn_home.png", width, height, x, y);
    // Stored because the back key reaches goHome() too, without going through this button.
    homeSlideMs_ = slideMs;
    home->onRelease = [this](const engine::TouchEvent&) { goHome(); };
}

void TracingHost::goHome() {
    app_.rt.audio().play(app_.sounds.tapSound);
    // The board is dismissed before the layers it draws into are emptied. dismiss() is used
    // instead of close(), which would play the tap sound a second time.
    leaveFor(app_.rt, name(), "scene_play", homeSlideMs_, [this] {
        if (board_) board_->dismiss();
        cleanLayers();
    });
}

void TracingHost::back() {
    if (board_ && board_->isOpen())
        board_->close();
    else
        goHome();
}

void TracingHost::cleanLayers() {
    // Only the contents go; the layers stay listed until destroy() detaches them.
    for (auto& layer : layers_) CleanGroup(layer.get());
}

void TracingHost::hide(engine::Phase) {
    if (board_) board_->stopStars();
}

void TracingHost::destroy() {
    for (auto& layer : layers_) layer->removeSelf();
    layers_.clear();
}

}  // namespace pebbleward
