/*
 * A group holds its switches as children and shows at most one as on. A touch beginning on a
 * switch moves the choice first and then calls the callback, so the callback already sees the new
 * state. Each switch holds both faces and only changes which is visible.
 */
#include "engine/widgets/radio_group.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/display/shapes.h"

namespace engine {

namespace {

const Color kRing = Color::rgb255(46, 134, 193);
const Color kDot = Color::rgb255(91, 192, 235);

// A ring, with a dot inside for the on face.
std::shared_ptr<DisplayObject> drawnFace(Group* parent, float w, float h, bool on) {
    auto face = make<Group>(parent);
    // The shorter side sets the diameter, so the ring stays round: 40 by 30 gives a ring 30 across
    // with corners of 15, and a dot 15 across.
    const float d = std::min(w, h);
    auto ring = make<Rect>(face.get(), d, d, d / 2);
    ring->stroke = kRing;
    ring->strokeWidth = 2;
    if (on) {
        auto dot = make<Rect>(face.get(), d / 2, d / 2, d / 4);
        dot->fill = kDot;
    }
    return face;
}

std::shared_ptr<DisplayObject> face(Group* parent, Graphics& graphics, const std::string& file, const RadioSpec& spec,
                                    bool on) {
    // Each face is decided alone, so a switch may pair an image with a drawn face.
    if (file.empty()) return drawnFace(parent, spec.width, spec.height, on);
    return make<Image>(parent, graphics, file, spec.width, spec.height);
}

}  // namespace

RadioSwitch::RadioSwitch(WidgetContext ui, const RadioSpec& spec) {
    id = spec.id;
    setPosition(spec.x, spec.y);
    onFace_ = face(this, ui.graphics, spec.on, spec, true);
    offFace_ = face(this, ui.graphics, spec.off, spec, false);
    show(false);
}

void RadioSwitch::describe(nlohmann::json& out) const {
    out["on"] = on();
}

void RadioSwitch::show(bool on) {
    onFace_->visible = on;
    offFace_->visible = !on;
}

RadioGroup::RadioGroup(WidgetContext ui, const std::vector<RadioSpec>& switches, const std::string& chosen,
                       Callback callback)
    : callback_(std::move(callback)) {
    for (const auto& spec : switches) {
        auto radio = make<RadioSwitch>(this, ui, spec);
        radio->onTouch = [this, id = spec.id](const TouchEvent& e) {
            if (e.phase != TouchPhase::Began) return false;
            auto keepAlive = shared_from_this();  // the callback may take the group off the screen
            choose(id);
            if (callback_) {
                // A copy, so the function outlives a change to callback_ during the call. It is
                // called even when the switch was already chosen.
                auto callback = callback_;
                callback(id);
            }
            return false;  // the touch passes on, as a toggle's does
        };
        switches_.push_back(radio);
    }
    // The first choice is made without calling the callback.
    choose(chosen);
}

void RadioGroup::describe(nlohmann::json& out) const {
    out["chosen"] = chosen_;
}

// An id that no switch has turns them all off and leaves chosen_ empty. If two switches share a
// non-empty id, only the first lights, since chosen_ is set by then.
void RadioGroup::choose(const std::string& id) {
    chosen_.clear();
    for (auto& radio : switches_) {
        radio->show(radio->id == id && chosen_.empty());
        if (radio->on()) chosen_ = id;
    }
}

}  // namespace engine
