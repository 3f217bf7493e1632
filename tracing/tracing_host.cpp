#include "tracing/tracing_host.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/navigation.h"
#include "shell/utility.h"

namespace pebbleward {

std::shared_ptr<engine::Group> TracingHost::addLayer() {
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

void TracingHost::addHomeButton(engine::Group& layer, float width, float height, float x, float y, double slideMs) {
    auto home = addImageButton(layer, "btn_home", "images/btn_home.png", width, height, x, y);
    homeSlideMs_ = slideMs;
    home->onRelease = [this](const engine::TouchEvent&) { goHome(); };
}

void TracingHost::goHome() {
    app_.rt.audio().play(app_.sounds.tapSound);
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
