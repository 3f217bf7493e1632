/*
 * Carries out scene changes one at a time, from request to completion. gotoScene finds or makes
 * the scene, records a Change with its end time, announces Will and starts the effect; step, or
 * finishChange when something can't wait, leads to completeChange, which restores the views and
 * announces Did. live_ owns the scenes while current_ and change_ merely point at them, so
 * removeScene clears those pointers before it moves a scene to graveyard_.
 */
#include "engine/scene/scenes.h"

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/input/touches.h"
#include "engine/time/transitions.h"

namespace engine {

Scenes::Scenes(Group& layer, Transitions& transitions, Touches& touches, const Clock& clock, Trace& trace, Size content)
    : layer_(layer), transitions_(transitions), touches_(touches), clock_(clock), trace_(trace), content_(content) {}

// Adding a name again replaces its factory for later creations; a scene already live under that
// name stays until it is removed.
void Scenes::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

void Scenes::gotoScene(const std::string& name, Effect effect, double timeMs) {
    if (change_) finishChange();
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        trace_.log("no scene named \"" + name + "\"");
        return;
    }
    auto existing = live_.find(name);
    // Asking for the scene already current changes nothing. If it was still entering, the line at
    // the top has just cut its effect short.
    if (existing != live_.end() && existing->second.get() == current_) return;

    Scene* entering = nullptr;
    if (existing != live_.end()) {
        entering = existing->second.get();
    } else {
        auto scene = factory->second();
        scene->name_ = name;
        scene->view_ = make<Group>(&layer_);
        scene->view_->visible = false;
        entering = scene.get();
        // Stored before create() runs, so exists() already answers true inside it; name and view
        // are set by then too, as create() may use both.
        live_[name] = std::move(scene);
        entering->create();
    }

    Scene* leaving = current_;
    // Switched before the callbacks: during the leaving scene's hide(Will), current() is already
    // the entering scene and changing() is true.
    current_ = entering;
    // At clock 1000 a 400 ms Fade ends at 1400; Effect::None ends at 1000 whatever timeMs says, so
    // it completes at the bottom of this same call.
    change_ =
        std::make_unique<Change>(Change{leaving, entering, clock_.nowMs() + (effect == Effect::None ? 0 : timeMs)});
    touches_.setBlocked(true);

    if (leaving) leaving->hide(Phase::Will);
    resetView(*entering);
    entering->view().visible = true;
    entering->view().toFront();
    entering->show(Phase::Will);

    // change_ is tested again here and below because the hide and show callbacks may themselves
    // have completed the change.
    if (change_ && effect != Effect::None && timeMs > 0) startEffect(effect, timeMs);
    if (change_ && clock_.nowMs() >= change_->endMs) completeChange();
}

void Scenes::startEffect(Effect effect, double timeMs) {
    auto view = [](Scene* s) { return s ? std::static_pointer_cast<DisplayObject>(s->view_) : nullptr; };
    auto out = view(change_->leaving), in = view(change_->entering);
    const double now = clock_.nowMs();
    const auto w = static_cast<float>(content_.width), h = static_cast<float>(content_.height);
    switch (effect) {
        case Effect::SlideLeft:
        case Effect::SlideRight: {
            // With a content width of 320, SlideLeft brings the new view from x 320 to 0 while the
            // old one goes from 0 to -320; SlideRight mirrors both.
            const float dir = effect == Effect::SlideLeft ? 1.0f : -1.0f;
            in->x = dir * w;
            transitions_.start(in, now, {.to = {{Property::X, 0}}, .time = timeMs, .easing = easing::outQuad});
            if (out)
                transitions_.start(out, now,
                                   {.to = {{Property::X, -dir * w}}, .time = timeMs, .easing = easing::outQuad});
            break;
        }
        case Effect::ZoomOutIn: {
            // The old screen shrinks into the centre, then the new one grows out of it.
            const double half = timeMs / 2;
            // Position moves along with scale because a view scales about its origin: for 320 by
            // 480 content, reaching (160, 240) at scale 0 makes it vanish in the centre.
            auto shrunk = std::vector<std::pair<Property, float>>{
                {Property::XScale, 0}, {Property::YScale, 0}, {Property::X, w / 2}, {Property::Y, h / 2}};
            if (out) transitions_.start(out, now, {.to = shrunk, .time = half, .easing = easing::inQuad});
            // The new view takes the shrunken state now, so it doesn't show at full size during
            // its delay. With timeMs 500 the old view shrinks for 250 ms, then this one grows for
            // 250.
            for (auto [p, v] : shrunk) in->set(p, v);
            transitions_.start(
                in, now,
                {.to = {{Property::XScale, 1}, {Property::YScale, 1}, {Property::X, 0}, {Property::Y, 0}},
                 .time = half,
                 .delay = half,
                 .easing = easing::outQuad});
            break;
        }
        case Effect::Fade: {
            const double half = timeMs / 2;
            if (out) transitions_.start(out, now, {.to = {{Property::Alpha, 0}}, .time = half});
            // Transparent from the start, as its own fade waits until the old view's half is over.
            in->alpha = 0;
            transitions_.start(in, now, {.to = {{Property::Alpha, 1}}, .time = half, .delay = half});
            break;
        }
        case Effect::None: break;
    }
}

void Scenes::step() {
    if (change_ && clock_.nowMs() >= change_->endMs) completeChange();
}

void Scenes::finishChange() {
    if (!change_) return;
    // Cancelled first, or the transitions would go on moving views that completeChange has put
    // back in place. leaving is null for the first scene or one removed meanwhile.
    for (Scene* s : {change_->leaving, change_->entering})
        if (s) transitions_.cancelFor(s->view_.get());
    completeChange();
}

void Scenes::completeChange() {
    // Works from a copy with change_ already cleared, so a Did callback can call gotoScene without
    // completing this change a second time.
    const Change change = *change_;
    change_.reset();
    touches_.setBlocked(false);
    if (change.leaving) {
        change.leaving->view().visible = false;
        resetView(*change.leaving);
        change.leaving->hide(Phase::Did);
    }
    if (change.entering) {
        resetView(*change.entering);
        change.entering->show(Phase::Did);
        trace_.event("scene", {{"name", change.entering->name()}});
    }
}

void Scenes::removeScene(const std::string& name) {
    auto it = live_.find(name);
    if (it == live_.end()) return;
    Scene* scene = it->second.get();
    if (change_ && change_->leaving == scene) {
        // Leaving already: only its after-hide announcement is owed.
        change_->leaving = nullptr;
        scene->view().visible = false;
        scene->hide(Phase::Did);
    } else if (scene == current_) {
        // The change itself stays, with touches blocked, until its end time; completeChange then
        // deals with the leaving scene alone.
        if (change_ && change_->entering == scene) change_->entering = nullptr;
        current_ = nullptr;
        scene->hide(Phase::Will);
        scene->hide(Phase::Did);
    }
    scene->destroy();
    scene->view_->removeSelf();
    graveyard_.push_back(std::move(it->second));
    live_.erase(name);
}

void Scenes::removeHidden() {
    // Names are gathered first because removeScene erases from live_, which would break a loop
    // over it. A scene still leaving counts as hidden and is removed mid-effect.
    std::vector<std::string> hidden;
    for (const auto& [name, scene] : live_)
        if (scene.get() != current_) hidden.push_back(name);
    for (const auto& name : hidden) removeScene(name);
}

// Undoes whatever an effect left behind; visible is not touched, so callers set it themselves.
void Scenes::resetView(Scene& scene) const {
    auto& v = scene.view();
    v.x = v.y = v.rotation = 0;
    v.xScale = v.yScale = v.alpha = 1;
}

}  // namespace engine
