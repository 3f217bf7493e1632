/*
 * Holds the layer, blink and file helpers. A blink is a chain of transitions in which each leg
 * starts the next when it completes, and app.blinkTrans names the leg now running, so there is one
 * blink at a time for the whole app.
 */
#include "shell/utility.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

void CleanGroup(engine::Group* group) {
    if (!group) return;
    // Removing a child may run code that adds to the group; repeat until empty.
    while (group->numChildren() > 0) group->clear();
}

namespace {

constexpr double kBlinkLegMs = 150;
constexpr int kBlinkLegs = 6;  // three fades down and back up
constexpr float kBlinkLowAlpha = 0.2f;

// Even legs fade to 0.2 and odd legs back to 1, so legs 0 to 5 end at full alpha and leg 6 only
// clears the handle. The weak pointer keeps the chain from holding the object alive between legs.
void blinkLeg(App& app, std::weak_ptr<engine::DisplayObject> weak, int leg) {
    auto obj = engine::alive(weak);
    if (!obj || leg == kBlinkLegs) {
        app.blinkTrans = {};
        return;
    }
    app.blinkTrans = app.rt.transition(obj, {.to = {{engine::Property::Alpha, leg % 2 == 0 ? kBlinkLowAlpha : 1.0f}},
                                             .time = kBlinkLegMs,
                                             .onComplete = [&app, weak, leg] { blinkLeg(app, weak, leg + 1); }});
}

}  // namespace

void startBlinking(App& app, const std::shared_ptr<engine::DisplayObject>& obj) {
    if (app.blinkTrans) app.rt.cancelTransition(app.blinkTrans);
    app.blinkTrans = {};
    if (!obj) return;
    // A blink cut off halfway leaves a lower alpha, so start again from full.
    obj->alpha = 1;
    blinkLeg(app, obj, 0);
}

void setup_FILE(engine::Folders& folders, const std::string& name) {
    if (folders.exists(engine::Folder::Documents, name)) return;
    const auto shipped = folders.read(engine::Folder::Resource, name);
    if (!shipped) return;  // every name the app seeds is shipped; nothing to copy otherwise
    folders.write(engine::Folder::Documents, name, *shipped);
}

std::optional<std::string> jsonFile(const engine::Folders& folders, const std::string& name, engine::Folder folder) {
    return folders.read(folder, name);
}

void save_jsonFile(engine::Folders& folders, const nlohmann::json& table, const std::string& name,
                   engine::Folder folder) {
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD instead of making dump
    // throw. The indent of -1 writes everything on one line.
    folders.write(folder, name, table.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace pebbleward
