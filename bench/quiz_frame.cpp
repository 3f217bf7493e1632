#include "quiz_frame.h"

#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "app/compose.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/effects/emitter.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"
#include "engine/sdl/sdl_color.h"
#include "quiz/celebration.h"
#include "quiz/level_catalogue.h"
#include "shell/app.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 1;
// The celebration's emitter and the jet's longest-lived type.
constexpr const char* kJetEmitter = "MyEmitter";
constexpr const char* kSmoke = "JetSmoke";
// The deferred start and the menu's zoom; the slide into a level; a flight.
constexpr double kStartMs = 600, kSlideMs = 100, kFlightMs = 4000;

std::unique_ptr<engine::Runtime> makeRuntime(Target target, const fs::path& documents) {
    engine::RuntimeConfig config;
    // Headless, the runtime draws on the offscreen software screen; otherwise in a window.
    config.headless = target == kSoftware;
    config.name = "pebbleward-bench";
    config.title = "bench";
    config.settings.set("resources", PEBBLEWARD_ASSETS_DIR);
    config.settings.set("documents", documents.string());
    config.settings.set("model", "iPhone");
    config.settings.set("screen", std::to_string(kScreen.width) + "x" + std::to_string(kScreen.height));
    config.settings.set("seed", "7");  // the same question in every run
    config.contentArea = [](const engine::DeviceInfo& d) { return pebbleward::chooseContentArea(d); };
    return std::make_unique<engine::Runtime>(std::move(config));
}

void forEachObject(const engine::DisplayObject& node, const std::function<void(const engine::DisplayObject&)>& fn) {
    fn(node);
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (const auto& child : group->children()) forEachObject(*child, fn);
}

std::shared_ptr<const engine::DisplayObject> find(const engine::DisplayObject& root, const std::string& id) {
    std::shared_ptr<const engine::DisplayObject> found;
    forEachObject(root, [&](const engine::DisplayObject& o) {
        if (!found && o.id == id && o.visibleOnStage()) found = o.shared_from_this();
    });
    return found;
}

// Keeps the sprites that the screen's canvas would hand to SDL.
class RecordingCanvas final : public engine::Canvas {
public:
    explicit RecordingCanvas(const engine::Affine& toPixels) : toPixels_(toPixels) {}

    struct Call {
        const engine::Texture* texture;
        engine::Affine transform;
        engine::Sprite sprite;
    };
    std::vector<Call> calls;
    int shapes = 0;

    void drawSprite(const engine::Texture& texture, const engine::Affine& m, const engine::Sprite& s) override {
        const engine::Affine pixels = toPixels_ * m;
        if (engine::sdl::channel(s.alpha) == 0 || std::fabs(pixels.a * pixels.d - pixels.b * pixels.c) < 1e-12f) return;
        calls.push_back({&texture, m, s});
    }
    void fillPolygon(const std::vector<engine::Point>&, engine::Color) override { ++shapes; }
    void fillRing(const std::vector<engine::Point>&, const std::vector<engine::Point>&, engine::Color) override {
        ++shapes;
    }

private:
    engine::Affine toPixels_;
};

// The image file or text of every texture the tree holds.
std::map<const engine::Texture*, TextureSource> textureSources(const engine::DisplayObject& root) {
    std::map<const engine::Texture*, TextureSource> sources;
    forEachObject(root, [&](const engine::DisplayObject& o) {
        if (const auto* image = dynamic_cast<const engine::Image*>(&o); image && image->texture())
            sources.emplace(image->texture().get(), image->file());
        if (const auto* text = dynamic_cast<const engine::Text*>(&o); text && text->texture())
            sources.emplace(text->texture().get(), TextLine{text->style(), text->text()});
        if (const auto* emitter = dynamic_cast<const engine::Emitter*>(&o))
            for (const auto& p : emitter->particles())
                if (p.type->texture) sources.emplace(p.type->texture.get(), p.type->settings.image);
    });
    return sources;
}

}  // namespace

QuizFrame::QuizFrame(Target target)
    : target_(target),
      documents_(fs::temp_directory_path() / ("pw-bench-documents-" + std::to_string(::getpid()))),
      rt_(makeRuntime(target, documents_)) {
    app_ = std::make_unique<pebbleward::App>(*rt_);
    pebbleward::composeApp(*app_);
    pebbleward::startApp(*app_);
    runFor(kStartMs);
    // Into the level as its card on the level map leads.
    pebbleward::leaveFor(*rt_, rt_->scenes().currentName(), pebbleward::levelScene(kLevel), kSlideMs,
                         [this] { app_->select_level = kLevel; });
    runFor(kSlideMs + rt_->frameMs());

    // Above the level's layers, as its game layer holds the rocket of a win.
    sky_ = engine::make<engine::Group>(&rt_->appLayer());
    flyAgain();
    rt_->onFrame([this](const engine::FrameEvent&) {
        const auto jet = rt_->effects().particles().emitter(kJetEmitter);
        if (jet && !jet->running()) flyAgain();
    });
    const auto smoke = rt_->effects().particles().type(kSmoke);
    if (!smoke) throw std::runtime_error("the jet's smoke is not among the particle types");
    runFor(smoke->settings.lifeMs + 1000);
    // The frames measured begin with a rocket halfway across the screen, its jet behind it.
    flyAgain();
    const auto rocket = find(*sky_, "rocket");
    for (double until = rt_->nowMs() + kFlightMs; rocket && rocket->x < app_->W / 2 && rt_->nowMs() < until;)
        rt_->stepFrame();
    if (!rocket || !inPlay()) throw std::runtime_error("level 1 shows no question, or no rocket flies over it");
}

QuizFrame::~QuizFrame() {
    flight_.reset();
    std::error_code ignored;
    fs::remove_all(documents_, ignored);
}

void QuizFrame::runFor(double ms) {
    const double end = rt_->nowMs() + ms;
    while (rt_->nowMs() < end) rt_->stepFrame();
}

void QuizFrame::flyAgain() {
    flight_.reset();
    sky_->clear();
    flight_ = pebbleward::flyRocket(*app_, *sky_, pebbleward::kLevelCatalogue[kLevel - 1].rocketSpeed);
}

void QuizFrame::frame() {
    rt_->stepFrame();
    // Headless, the runtime draws only for screenshots; in a window every frame ends with its drawing.
    if (target_ == kSoftware) rt_->screen().drawFrame(rt_->stage());
}

std::vector<DrawnSprite> QuizFrame::sprites() const {
    RecordingCanvas canvas(rt_->viewport().contentToPixels());
    rt_->stage().draw(canvas, engine::Affine{}, 1);
    if (canvas.shapes > 0) throw std::runtime_error("the quiz frame fills shapes, which the bare loop can't draw");
    const auto sources = textureSources(rt_->stage());
    std::vector<DrawnSprite> drawn;
    for (const auto& call : canvas.calls) {
        const auto source = sources.find(call.texture);
        if (source == sources.end())
            throw std::runtime_error("a sprite of the quiz frame has a texture of no known file");
        drawn.push_back({source->second, call.transform, call.sprite});
    }
    return drawn;
}

size_t QuizFrame::particlesAlive() const {
    const auto jet = rt_->effects().particles().emitter(kJetEmitter);
    return jet ? jet->live() : 0;
}

bool QuizFrame::inPlay() const {
    return find(rt_->stage(), "question_picture") && !find(rt_->stage(), "try");
}
