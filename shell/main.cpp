// Pebbleward: the app's entry.

#include "engine/runtime/launch.h"
#include "engine/runtime/runtime.h"
#include "shell/config.h"
#include "shell/demo_scene.h"

int main(int argc, char** argv) {
    engine::AppDefinition app;
    app.name = "pebbleward";
    app.title = "Pebbleward";
    app.contentArea = [](const engine::DeviceInfo& d) { return pebbleward::chooseContentArea(d); };
    // The assets path is fixed when the program is compiled and entered as a default setting.
    app.defaults.set("resources", PEBBLEWARD_ASSETS_DIR);
    app.start = [](engine::Runtime& rt) {
        // Registered before gotoScene asks for it by name; the factory holds rt by reference, so
        // rt must outlive it.
        rt.scenes().add("demo", [&rt] { return pebbleward::makeDemoScene(rt); });
        rt.scenes().gotoScene("demo");
    };
    return engine::launch(argc, argv, app);
}
