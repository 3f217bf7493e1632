// Pebbleward: the app's entry.

#include <memory>

#include "app/compose.h"
#include "engine/runtime/launch.h"
#include "engine/runtime/runtime.h"
#include "player/ranking_client.h"
#include "shell/app.h"
#include "shell/config.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // The app-wide state lives for the whole run, past every screen.
    std::unique_ptr<pebbleward::App> state;

    engine::AppDefinition app;
    app.name = "pebbleward";
    app.title = "Pebbleward";
    app.contentArea = [](const engine::DeviceInfo& d) { return pebbleward::chooseContentArea(d); };
    // An installed binary reads the copy installed beside it; a build's reads the checkout's.
    app.installedResources = PEBBLEWARD_INSTALLED_RESOURCES;
    app.defaults.set("resources", PEBBLEWARD_ASSETS_DIR);
    app.defaults.set("server", pebbleward::kDefaultServer);
    app.settingKeys = {"server", "ads",        "ad_unit_android", "ad_unit_ios",
                       "seed",   "read_aloud", "trace_tolerance", "texture_budget_mb"};
    app.start = [&state](engine::Runtime& rt) {
        state = std::make_unique<pebbleward::App>(rt);
        pebbleward::composeApp(*state);
        pebbleward::startApp(*state);
    };
    return engine::launch(argc, argv, app);
}
