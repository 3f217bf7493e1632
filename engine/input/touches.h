#pragma once
// Delivers touches to the display tree: the topmost object under the finger
// first, then each one beneath, until a handler claims the touch. An object
// that takes the focus of a touch receives all its later phases alone.

#include <map>
#include <memory>
#include <vector>

#include "engine/common/affine.h"
#include "engine/display/touch_event.h"

namespace engine {

class DisplayObject;

class Touches {
public:
    // A touch that ends within this distance (content units) of where it
    // began counts as a tap.
    static constexpr float kTapSlop = 10;

    explicit Touches(const DisplayObject& root) : root_(root) {}

    void dispatch(TouchPhase phase, int touchId, Point content);

    // Sends the later phases of touchId to obj only; null releases the focus.
    void setFocus(const std::shared_ptr<DisplayObject>& obj, int touchId);
    // While blocked (a scene change is under way) new touches are ignored.
    void setBlocked(bool blocked) { blocked_ = blocked; }

    // Ends every touch in progress with a cancelled phase.
    void cancelAll();

private:
    struct Active {
        Point start;
        Point last;
        std::weak_ptr<DisplayObject> focus;
        // What could take a tap where the touch began, topmost first. Only
        // these are offered its tap, so a screen that opens under the finger
        // takes no tap for a touch that began on the one before.
        std::vector<std::weak_ptr<DisplayObject>> tapCandidates;
    };
    void offer(TouchEvent event);
    void offerTap(const std::vector<std::weak_ptr<DisplayObject>>& candidates, Point at);

    const DisplayObject& root_;
    std::map<int, Active> active_;
    bool blocked_ = false;
};

}  // namespace engine
