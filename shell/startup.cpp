#include "shell/startup.h"

#include <memory>
#include <utility>

#include "engine/runtime/runtime.h"
#include "shell/ads.h"
#include "shell/app.h"
#include "shell/language.h"
#include "shell/myapp.h"

namespace pebbleward {

namespace {

constexpr double kDeferredStartMs = 200;
constexpr double kMenuZoomMs = 300;

void deferredStart(App& app) {
    init_lang(app);
    ads::init(app.rt, "admob", app.myapp.appID);
    ads::showBanner(app.rt, 0, 0);
    if (app.player.check_playerinfo) app.player.check_playerinfo();
    app.rt.scenes().gotoScene("scr_main", engine::Effect::ZoomOutIn, kMenuZoomMs);
}

}  // namespace

void startApp(App& app) {
    auto& rt = app.rt;
    rt.hideStatusBar();
    app.translations = Translations::load();
    const auto content = rt.content();
    app.W = static_cast<float>(content.width);
    app.H = static_cast<float>(content.height);
    // What the first screens don't show (the sounds, the jet's particle pictures) loads once the first
    // frame is on the screen; at the latest, when the deferred start comes first.
    const auto loadTheRest = [&app, loaded = std::make_shared<bool>(false)] {
        if (std::exchange(*loaded, true)) return;
        app.sounds.load(app.rt.audio());
        if (app.FXLibrary.Initialize) app.FXLibrary.Initialize();
    };
    rt.afterPresent(loadTheRest);
    // The rest of the app-wide state starts at the values App gives it.
    app.myapp = myappFor(rt.device().platform, rt.settings());
    app.platformTag = platformTagFor(rt.device().platform);
    // Every particle and glyph animation moves on, whatever screen shows, for the whole run.
    rt.onFrame([&effects = rt.effects()](const engine::FrameEvent&) { effects.step(); });
    rt.after(kDeferredStartMs, [&app, loadTheRest](int) {
        loadTheRest();
        deferredStart(app);
    });
}

}  // namespace pebbleward
