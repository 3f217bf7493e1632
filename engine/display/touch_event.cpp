/*
 * Maps each touch phase to a fixed lower-case word.
 */
#include "engine/display/touch_event.h"

namespace engine {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

}  // namespace engine
