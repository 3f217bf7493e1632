#pragma once
// The scene manager: scenes registered by name, changes with an effect.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/content_area.h"
#include "engine/scene/scene.h"

namespace engine {

class Group;
class Touches;
class Trace;
class Transitions;
class Clock;

enum class Effect { None, SlideLeft, SlideRight, ZoomOutIn, Fade };

class Scenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    Scenes(Group& layer, Transitions& transitions, Touches& touches, const Clock& clock, Trace& trace, Size content);

    void add(const std::string& name, Factory factory);

    // Creates the scene when it doesn't exist, then shows it with the effect.
    // Touches are ignored while the effect runs. A change asked for during
    // another one first completes the other.
    void gotoScene(const std::string& name, Effect effect = Effect::None, double timeMs = 0);
    // Hides the scene if it is shown or leaving, then destroys it and its view.
    void removeScene(const std::string& name);
    // Removes every scene but the one shown (or being shown).
    void removeHidden();

    Scene* current() const { return current_; }
    std::string currentName() const { return current_ ? current_->name() : ""; }
    bool exists(const std::string& name) const { return live_.count(name) != 0; }
    // Whether a scene of that name can be asked for.
    bool registered(const std::string& name) const { return factories_.count(name) != 0; }
    bool changing() const { return static_cast<bool>(change_); }

    // Completes a change whose effect has run its time; once a frame.
    void step();

    // Frees scenes removed during the frame; called by the runtime between frames,
    // so a scene may remove itself from inside its own callbacks.
    void collectGarbage() { graveyard_.clear(); }

    // Ends the running change at once (its completion announcements included).
    void finishChange();

private:
    struct Change {
        Scene* leaving = nullptr;
        Scene* entering = nullptr;
        double endMs = 0;
    };
    void completeChange();
    void startEffect(Effect effect, double timeMs);
    void resetView(Scene& scene) const;

    Group& layer_;
    Transitions& transitions_;
    Touches& touches_;
    const Clock& clock_;
    Trace& trace_;
    Size content_;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> live_;
    std::vector<std::unique_ptr<Scene>> graveyard_;
    Scene* current_ = nullptr;
    std::unique_ptr<Change> change_;
};

}  // namespace engine
