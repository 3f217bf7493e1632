#pragma once

#include <memory>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* phaseName(TouchPhase phase);

// One phase of one finger (or the mouse), in content units.
struct TouchEvent {
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            // where the finger is now
    float xStart = 0, yStart = 0;  // where this touch began
    // The object the event is being offered to (the focus holder, or each hit in turn).
    std::shared_ptr<DisplayObject> target;
    // Delivered to the object that took this touch's focus: for a button, a
    // touch that began on it. Later phases offered to whatever lies under the
    // finger carry false.
    bool focused = false;
};

// A touch that ended close to where it began, without a long hold.
struct TapEvent {
    float x = 0, y = 0;
    std::shared_ptr<DisplayObject> target;
};

}  // namespace engine
