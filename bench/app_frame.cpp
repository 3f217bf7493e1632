#include "app_frame.h"

#include <unistd.h>

#include "app/compose.h"
#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/config.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;

// The deferred start and the menu's zoom.
constexpr double kStartMs = 600;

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
    config.settings.set("seed", "7");  // the same quiz question in every run
    config.contentArea = [](const engine::DeviceInfo& d) { return pebbleward::chooseContentArea(d); };
    return std::make_unique<engine::Runtime>(std::move(config));
}

}  // namespace

AppFrame::AppFrame(Target target)
    : target_(target),
      documents_(fs::temp_directory_path() / ("pw-bench-documents-" + std::to_string(::getpid()))),
      rt_(makeRuntime(target, documents_)) {
    app_ = std::make_unique<pebbleward::App>(*rt_);
    pebbleward::composeApp(*app_);
    pebbleward::startApp(*app_);
    runFor(kStartMs);
}

AppFrame::~AppFrame() {
    rt_.reset();
    std::error_code ignored;
    fs::remove_all(documents_, ignored);
}

void AppFrame::frame() {
    rt_->stepFrame();
    // Headless, the runtime draws only for screenshots; in a window every frame ends with its drawing.
    if (target_ == kSoftware) rt_->screen().drawFrame(rt_->stage());
}

void AppFrame::runFor(double ms) {
    const double end = rt_->nowMs() + ms;
    while (rt_->nowMs() < end) rt_->stepFrame();
}

std::shared_ptr<const engine::DisplayObject> AppFrame::find(const std::string& id) const {
    std::shared_ptr<const engine::DisplayObject> found;
    forEachObject(rt_->stage(), [&](const engine::DisplayObject& o) {
        if (!found && o.id == id && o.visibleOnStage()) found = o.shared_from_this();
    });
    return found;
}
