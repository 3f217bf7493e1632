#pragma once
// A screen of the app. The scene manager makes it, gives it a view group,
// and announces showing and hiding twice: before the change (Will) and after
// it (Did). A scene is always hidden before it is destroyed.

#include <memory>
#include <string>

namespace engine {

class Group;

enum class Phase { Will, Did };

class Scene {
public:
    virtual ~Scene() = default;

    virtual void create() {}
    virtual void show(Phase) {}
    virtual void hide(Phase) {}
    virtual void destroy() {}
    // The back key (Escape on a desktop) while this scene is shown, no alert
    // is open and no change runs: a screen does what its own back or home
    // button does.
    virtual void back() {}

    // The group that moves with the scene-change effect.
    Group& view() const { return *view_; }
    const std::string& name() const { return name_; }

private:
    friend class Scenes;
    std::shared_ptr<Group> view_;
    std::string name_;
};

}  // namespace engine
