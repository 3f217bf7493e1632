#include "quiz/celebration.h"

#include <cmath>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

constexpr double kPopupMs = 1000;
constexpr float kPopupRise = 100;

constexpr double kFlightMs = 4000;
constexpr float kRocketStartX = 60;
constexpr float kWaveHeight = 25;
constexpr double kWaveMsPerRadian = 500;

// The rocket moves once a frame, on a wave that follows the app's clock,
// until its time is up; it then stays where it is until the level is left.
class PlainRocketFlight : public RocketFlight {
public:
    PlainRocketFlight(App& app, engine::Group& layer, float speedPerFrame) : rt_(app.rt) {
        auto rocket = engine::make<engine::Image>(&layer, rt_.graphics(), "images/rocket.png", 80, 75);
        rocket->id = "rocket";
        const float baseY = app.H / 2;
        rocket->setPosition(kRocketStartX, baseY);
        step_ = rt_.onFrame([weak = std::weak_ptr(rocket), speedPerFrame, baseY](const engine::FrameEvent& e) {
            if (auto rocket = engine::alive(weak)) {
                rocket->x += speedPerFrame;
                rocket->y = baseY + static_cast<float>(std::cos(e.nowMs / kWaveMsPerRadian)) * kWaveHeight;
            }
        });
        end_ = rt_.after(kFlightMs, [this](int) { rt_.removeOnFrame(step_); });
    }

    ~PlainRocketFlight() override {
        rt_.removeOnFrame(step_);
        rt_.cancel(end_);
    }

private:
    engine::Runtime& rt_;
    engine::Handle step_, end_;
};

}  // namespace

void showScorePopup(App& app, float x, float y, const std::string& text) {
    auto popup =
        engine::make<engine::Text>(&app.rt.overlay(), app.rt.graphics(), text,
                                   engine::TextStyle{"Helvetica-Bold", 30, engine::Color::rgb255(240, 180, 30)});
    popup->id = "score_popup";
    popup->setPosition(x, y);
    app.rt.transition(popup, {.to = {{engine::Property::Y, y - kPopupRise}, {engine::Property::Alpha, 0}},
                              .time = kPopupMs,
                              .onComplete = [weak = std::weak_ptr(popup)] {
                                  if (auto done = engine::alive(weak)) done->removeSelf();
                              }});
    app.rt.audio().play(app.sounds.Snd_Score);
}

std::unique_ptr<RocketFlight> flyRocket(App& app, engine::Group& layer, float speedPerFrame) {
    return std::make_unique<PlainRocketFlight>(app, layer, speedPerFrame);
}

}  // namespace pebbleward
