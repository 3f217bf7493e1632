#include "quiz/celebration.h"

#include <cmath>

#include "engine/display/shapes.h"
#include "engine/effects/effects.h"
#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

using engine::Property;

// The pop-ups' bitmap font.
const char* const kScoreFont = "FONT1";
const engine::BitmapFontSpec kScoreFontSpec{
    .glyphData = "font_SmokyGlass_Medium_Gold.json",
    .image = "font_SmokyGlass_Medium_Gold.png",
    .characters = "0123456789ABCDEFGHIJKLMNOPQRSTU‹VWXYZ'*@():,$.!-%+?;#/_",
    .spaceWidth = 20,
};
// Down is positive.
const std::pair<const char*, float> kScoreFontOffsets[] = {{":", 4}, {",", 14}, {".", 15}, {"'", -4}, {"_", 14}};

constexpr double kPopupMs = 1000;
constexpr float kPopupRise = 100;
constexpr float kPopupSpacing = -5;
const engine::GlyphAnimation kPopupWobble{
    .durationMs = kPopupMs, .periodMs = 300, .xScale = 0.5f, .yScale = 0.5f, .x = 8, .y = 8, .removeAtEnd = true};

const char* const kEmitterName = "MyEmitter";
const engine::EmitterSettings kEmitterSettings{.x = 0, .y = 0, .direction = 270, .visible = false, .looping = true};
constexpr double kFlightMs = 4000;
constexpr float kRocketStartX = 60;
constexpr float kWaveHeight = 25;
constexpr double kWaveMsPerRadian = 500;
// Where the jet leaves the rocket: behind and below its centre.
constexpr float kJetBehind = 30, kJetBelow = 20;

// The first flight of the run makes the emitter; later ones find it, its
// streams attached already.
std::shared_ptr<engine::Emitter> jetEmitter(App& app) {
    auto& particles = app.rt.effects().particles();
    auto emitter = particles.emitter(kEmitterName);
    if (!emitter) emitter = particles.createEmitter(kEmitterName, kEmitterSettings);
    if (emitter && app.FXLibrary.jet) app.FXLibrary.jet(kEmitterName);
    return emitter;
}

// The rocket moves once a frame on a wave that follows the app's clock,
// trailing the jet, until its time is up; then the jet stops and the rocket
// stays where it is until the level is left. Ending early (the level is left)
// stops the jet at once; the particles in flight live out their lives.
class JetRocketFlight : public RocketFlight {
public:
    JetRocketFlight(App& app, engine::Group& layer, float speedPerFrame) : rt_(app.rt), emitter_(jetEmitter(app)) {
        auto rocket = engine::make<engine::Image>(&layer, rt_.graphics(), "images/rocket.png", 80, 75);
        rocket->id = "rocket";
        const float baseY = app.H / 2;
        rocket->setPosition(kRocketStartX, baseY);
        placeJet(*rocket);
        if (emitter_) emitter_->start();
        step_ = rt_.onFrame([this, weak = std::weak_ptr(rocket), speedPerFrame, baseY](const engine::FrameEvent& e) {
            auto rocket = engine::alive(weak);
            if (!rocket) return;
            rocket->x += speedPerFrame;
            rocket->y = baseY + static_cast<float>(std::cos(e.nowMs / kWaveMsPerRadian)) * kWaveHeight;
            placeJet(*rocket);
        });
        end_ = rt_.after(kFlightMs, [this](int) { land(); });
    }

    ~JetRocketFlight() override {
        land();
        rt_.cancel(end_);
    }

private:
    void placeJet(const engine::DisplayObject& rocket) {
        if (emitter_) emitter_->setPosition(rocket.x - kJetBehind, rocket.y + kJetBelow);
    }
    void land() {
        rt_.removeOnFrame(step_);
        if (emitter_) emitter_->stop();
    }

    engine::Runtime& rt_;
    std::shared_ptr<engine::Emitter> emitter_;
    engine::Handle step_, end_;
};

}  // namespace

void registerScoreFont(App& app) {
    auto& fonts = app.rt.effects().fonts();
    if (!fonts.registerFont(kScoreFont, kScoreFontSpec)) return;
    for (const auto& [character, offset] : kScoreFontOffsets) fonts.setCharacterOffset(kScoreFont, character, offset);
}

void showScorePopup(App& app, float x, float y, const std::string& text) {
    auto& effects = app.rt.effects();
    app.rt.audio().play(app.sounds.Snd_Score);
    const auto font = effects.fonts().font(kScoreFont);
    if (!font) return;  // logged by the fonts: the score text still says it
    auto popup = engine::make<engine::BitmapText>(&app.rt.overlay(), font, text, kPopupSpacing);
    popup->id = "score_popup";
    popup->setPosition(x, y);
    effects.glyphAnimations().animate(popup, kPopupWobble);
    app.rt.transition(popup, {.to = {{Property::Y, y - kPopupRise}, {Property::Alpha, 0}},
                              .time = kPopupMs,
                              .easing = engine::easing::linear});
}

std::unique_ptr<RocketFlight> flyRocket(App& app, engine::Group& layer, float speedPerFrame) {
    return std::make_unique<JetRocketFlight>(app, layer, speedPerFrame);
}

}  // namespace pebbleward
