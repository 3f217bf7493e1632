#include "engine/runtime/runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_factory.h"
#include "engine/platform/dialog_camera.h"
#include "engine/platform/headless_camera.h"
#include "engine/render/screen.h"
#include "engine/sdl/picture_fit.h"
#include "engine/time/real_clock.h"
#include "engine/widgets/alerts.h"

namespace engine {

namespace {

// After a long stall (the app was in the background, a debugger stopped it)
// app time moves on by at most this much, so nothing jumps.
constexpr double kMaxFrameGapMs = 250;

// The name the app's own folders go by.
std::string folderName(const RuntimeConfig& config) {
    return config.name.empty() ? "app" : config.name;
}

// $TMPDIR, or /tmp when it names no folder: a wrong variable must not stop the app.
std::filesystem::path systemTemporaryFolder() {
    std::error_code notAFolder;
    auto folder = std::filesystem::temp_directory_path(notAFolder);
    return notAFolder ? std::filesystem::path("/tmp") : folder;
}

std::filesystem::path documentsFolder(const Settings& s, const std::string& app) {
    if (auto dir = s.get("documents")) return *dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / app;
    return systemTemporaryFolder() / (app + "-documents");
}

TemporaryFolder temporaryFolder(const Settings& s, const std::string& app, Trace& trace) {
    if (auto dir = s.get("temporary")) return TemporaryFolder::named(*dir);
    const auto base = systemTemporaryFolder();
    std::string error;
    if (auto own = TemporaryFolder::ownFolder(base, app, error)) return std::move(*own);
    const auto shared = base / app;
    trace.log("cannot make a temporary folder in \"" + base.string() + "\" (" + error + "): using \"" +
              shared.string() + "\"");
    return TemporaryFolder::named(shared);
}

}  // namespace

std::optional<int> frameRateSetting(const Settings& settings) {
    if (!settings.get("fps")) return 30;
    const double fps = settings.number("fps", NAN);  // NaN: not a number
    if (!(fps >= 1 && fps <= 240) || fps != std::floor(fps)) return std::nullopt;
    return static_cast<int>(fps);
}

std::optional<size_t> pictureBudgetSetting(const Settings& settings) {
    constexpr double kMiB = 1 << 20;
    if (!settings.get("texture_budget_mb")) return kDefaultPictureBudgetBytes;
    const double mb = settings.number("texture_budget_mb", NAN);  // NaN: not a number
    // Up to a terabyte: beyond it a size_t may not hold the bytes.
    if (!(mb >= 0 && mb <= 1 << 20)) return std::nullopt;
    return static_cast<size_t>(mb * kMiB);
}

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      device_(DeviceInfo::fromSettings(config_.settings)),
      trace_(clock_),
      temporary_(temporaryFolder(config_.settings, folderName(config_), trace_)) {
    fps_ = frameRateSetting(config_.settings).value_or(30);
    clock_.setFrameRate(fps_);
    const std::string app = folderName(config_);
    folders_ = std::make_unique<Folders>(config_.settings.get("resources", "assets"),
                                         documentsFolder(config_.settings, app), temporary_.path(), trace_);
    http_ = std::make_unique<Http>(*folders_, trace_);
    PictureKeeper keeper(*folders_, trace_, sdl::fitPicture);
    if (config_.headless)
        camera_ = std::make_unique<HeadlessCamera>(config_.settings.get("camera"), std::move(keeper), trace_);
    else
        camera_ = std::make_unique<DialogCamera>(desktopPictureDialogs(), std::move(keeper), trace_);

    const auto contentFor = [this](const DeviceInfo& d) {
        return config_.contentArea ? config_.contentArea(d) : Size{320, 480};
    };
    Size content = contentFor(device_);
    // A desktop is told no screen: its window takes the shape of the content
    // area the app chose, so the content fills it without bars.
    if (!config_.settings.get("screen")) {
        device_.screen = desktopWindow(content);
        content = contentFor(device_);
    }
    const Viewport viewport(content, device_.screen);
    const size_t pictureBudget = pictureBudgetSetting(config_.settings).value_or(kDefaultPictureBudgetBytes);
    screen_ = config_.headless ? makeOffscreenScreen(viewport, *folders_, trace_, pictureBudget)
                               : makeWindowScreen(config_.title, viewport, *folders_, trace_, pictureBudget);

    stage_ = make<Group>(nullptr);
    sceneLayer_ = make<Group>(stage_.get());
    appLayer_ = make<Group>(stage_.get());
    effectsLayer_ = make<Group>(stage_.get());
    overlay_ = make<Group>(stage_.get());
    touches_ = std::make_unique<Touches>(*stage_);
    scenes_ = std::make_unique<Scenes>(*sceneLayer_, transitions_, *touches_, clock_, trace_, content);
    audio_ = config_.headless ? makeSimulatedAudio(clock_, *folders_, trace_)
                              : makeMixerAudio(clock_, queue_, *folders_, trace_);
    alerts_ = std::make_unique<Alerts>(widgets(), *overlay_, *screen_, trace_);
    effects_ = std::make_unique<Effects>(*effectsLayer_, graphics(), *folders_, clock_, screen_->viewport(), trace_);
    if (!config_.headless) connectKeyboard();
}

Runtime::~Runtime() {
    // Requests still out are answered to nobody, a picture still coming too.
    http_.reset();
    camera_.reset();
    // Scenes and listeners may hold objects of the stage: end them first.
    scenes_.reset();
    timers_.cancelAll();
    transitions_.cancelAll();
    frameListeners_.clear();
    stage_->clear();
}

Size Runtime::content() const {
    return screen_->viewport().content();
}
const Viewport& Runtime::viewport() const {
    return screen_->viewport();
}
Graphics& Runtime::graphics() {
    return screen_->graphics();
}

Handle Runtime::after(double delayMs, std::function<void(int)> fn, int iterations) {
    return timers_.after(nowMs(), delayMs, std::move(fn), iterations);
}

Handle Runtime::transition(const std::shared_ptr<DisplayObject>& target, Tween tween) {
    return transitions_.start(target, nowMs(), std::move(tween));
}

Handle Runtime::onFrame(std::function<void(const FrameEvent&)> fn) {
    return frameListeners_.add([fn = std::move(fn)](const FrameEvent& e) {
        fn(e);
        return false;
    });
}

void Runtime::exit() {
    if (exiting_) return;
    exiting_ = true;
    trace_.event("exit");
}

void Runtime::frame() {
    const double now = nowMs();
    queue_.drain();
    http_->poll();
    camera_->poll();
    audio_->update();
    timers_.fire(now);
    transitions_.step(now);
    scenes_->step();
    frameListeners_.dispatch(FrameEvent{now, ++frameCount_});
    scenes_->collectGarbage();
    // Headless, nobody sees a frame: it is drawn only for a screenshot.
    if (!config_.headless) screen_->drawFrame(*stage_);
    // What they load or ask for waits for the frame after this one.
    for (auto& work : std::exchange(afterPresent_, {})) work();
}

bool Runtime::saveJpeg(const Group& group, Folder folder, const std::string& name) {
    return screen_->saveJpeg(group, folder, name);
}

bool Runtime::screenshot(const std::string& path) {
    screen_->drawFrame(*stage_);
    return screen_->saveScreenshot(path);
}

void Runtime::stepFrame() {
    clock_.advanceFrame();
    frame();
}

void Runtime::stepFrameBy(double ms) {
    clock_.advance(std::clamp(ms, 0.0, kMaxFrameGapMs));
    frame();
}

void Runtime::injectTouch(TouchPhase phase, int touchId, Point content) {
    touches_->dispatch(phase, touchId, content);
}

void Runtime::injectKey(const std::string& key, bool down) {
    if (keys_.dispatch(KeyEvent{key, down})) return;  // a listener claimed it
    if (key == "enter" || key == "backspace") {
        if (down) textInput_.deliver({key == "enter" ? TextEdit::Kind::Submit : TextEdit::Kind::Backspace, {}});
        return;
    }
    if (key != "back" || !down || alerts_->open() || scenes_->changing()) return;
    if (Scene* shown = scenes_->current()) shown->back();
}

void Runtime::run() {
    const RealClock wall;
    double last = wall.nowMs();
    // Frames keep to the frame rate's grid, never early: sleeps rounded down
    // would bring each a little early, and a timer would then fall due a frame
    // late (the menu's 200 ms on the seventh frame, not the sixth).
    double nextFrame = last;
    while (!exiting_) {
        pollWindowEvents();
        if (exiting_) break;
        const double now = wall.nowMs();
        clock_.advance(std::min(now - last, kMaxFrameGapMs));
        last = now;
        frame();
        const double done = wall.nowMs();
        nextFrame += frameMs();
        // After a slow frame, the points of the grid it overran are skipped, not caught up.
        if (nextFrame < done) nextFrame += std::ceil((done - nextFrame) / frameMs()) * frameMs();
        SDL_Delay(static_cast<Uint32>(std::ceil(nextFrame - done)));
    }
}

}  // namespace engine
