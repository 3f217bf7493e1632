#pragma once
// Radio switches in a group, one on at a time. Like the toggle, a switch acts
// when a touch begins on it and lets the touch pass on; the group then turns
// it on, every other off, and calls back with the chosen switch's id.
// A switch shows image faces, or the engine's own dot in a ring without them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/group.h"
#include "engine/widgets/widget_context.h"

namespace engine {

struct RadioSpec {
    std::string id;
    float x = 0, y = 0;   // its centre in the group
    std::string on, off;  // image faces; the engine's own when empty
    float width = 24, height = 24;
};

class RadioSwitch : public Group {
public:
    RadioSwitch(WidgetContext ui, const RadioSpec& spec);
    const char* kind() const override { return "radio"; }
    void describe(nlohmann::json& out) const override;
    bool on() const { return onFace_->visible; }
    void show(bool on);

private:
    std::shared_ptr<DisplayObject> onFace_, offFace_;
};

class RadioGroup : public Group {
public:
    // Called with the id of the switch a touch turned on.
    using Callback = std::function<void(const std::string&)>;

    // `chosen` names the switch that starts on; none is when it names none.
    RadioGroup(WidgetContext ui, const std::vector<RadioSpec>& switches, const std::string& chosen, Callback callback);

    const char* kind() const override { return "radio_group"; }
    void describe(nlohmann::json& out) const override;
    // The id of the switch that is on; empty when none is.
    const std::string& chosen() const { return chosen_; }
    // Turns on the switch named id (all off when it names none), without the callback.
    void choose(const std::string& id);

private:
    std::vector<std::shared_ptr<RadioSwitch>> switches_;
    std::string chosen_;
    Callback callback_;
};

}  // namespace engine
