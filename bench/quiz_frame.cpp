#include "quiz_frame.h"

#include <stdexcept>

#include "engine/display/group.h"
#include "engine/effects/emitter.h"
#include "engine/runtime/runtime.h"
#include "quiz/celebration.h"
#include "quiz/level_catalogue.h"
#include "shell/app.h"
#include "shell/navigation.h"

namespace {

constexpr int kLevel = 1;
// The celebration's emitter and the jet's longest-lived type.
constexpr const char* kJetEmitter = "MyEmitter";
constexpr const char* kSmoke = "JetSmoke";
// The slide into a level; a flight.
constexpr double kSlideMs = 100, kFlightMs = 4000;

}  // namespace

QuizFrame::QuizFrame(Target target) : app_(target) {
    auto& rt = app_.rt();
    // Into the level as its card on the level map leads.
    pebbleward::leaveFor(rt, rt.scenes().currentName(), pebbleward::levelScene(kLevel), kSlideMs,
                         [this] { app_.app().select_level = kLevel; });
    app_.runFor(kSlideMs + rt.frameMs());

    // Above the level's layers, as its game layer holds the rocket of a win.
    sky_ = engine::make<engine::Group>(&rt.appLayer());
    flyAgain();
    rt.onFrame([this](const engine::FrameEvent&) {
        const auto jet = app_.rt().effects().particles().emitter(kJetEmitter);
        if (jet && !jet->running()) flyAgain();
    });
    const auto smoke = rt.effects().particles().type(kSmoke);
    if (!smoke) throw std::runtime_error("the jet's smoke is not among the particle types");
    app_.runFor(smoke->settings.lifeMs + 1000);
    // The frames measured begin with a rocket halfway across the screen, its jet behind it.
    flyAgain();
    const auto rocket = app_.find("rocket");
    for (double until = rt.nowMs() + kFlightMs; rocket && rocket->x < app_.app().W / 2 && rt.nowMs() < until;)
        rt.stepFrame();
    if (!rocket || !inPlay()) throw std::runtime_error("level 1 shows no question, or no rocket flies over it");
}

QuizFrame::~QuizFrame() = default;

void QuizFrame::flyAgain() {
    flight_.reset();
    sky_->clear();
    flight_ = pebbleward::flyRocket(app_.app(), *sky_, pebbleward::kLevelCatalogue[kLevel - 1].rocketSpeed);
}

std::vector<DrawnSprite> QuizFrame::sprites() const {
    auto frame = app_.record();
    if (frame.polygons > 0 || !frame.shapes.empty())
        throw std::runtime_error("the quiz frame fills shapes, which the bare loop can't draw");
    return frame.sprites;
}

size_t QuizFrame::particlesAlive() const {
    const auto jet = app_.rt().effects().particles().emitter(kJetEmitter);
    return jet ? jet->live() : 0;
}

bool QuizFrame::inPlay() const {
    return app_.find("question_picture") && !app_.find("try");
}
