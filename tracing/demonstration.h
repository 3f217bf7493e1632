#pragma once
// A stroke shown before the child traces it: a small hand travels the
// stroke's markers in order at a child's pace, and each marker pulses as the
// hand comes to it. The hand's fingertip is the centre of its image.
//
// Time-based (the clock's ms), posed once a frame by step().

#include <memory>
#include <vector>

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "tracing/marker.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

inline constexpr float kDemonstrationSpeed = 120;  // content units a second
inline constexpr const char* kHandImage = "images/demo_hand.png";

class Demonstration {
public:
    // The hand is drawn in `layer`.
    Demonstration(engine::Runtime& rt, std::shared_ptr<engine::Group> layer) : rt_(rt), layer_(std::move(layer)) {}

    // Shows the way through `markers`, in their order, from now; one running is replaced.
    void play(const std::vector<std::shared_ptr<Marker>>& markers);
    // Ends it at once: the hand goes, the markers stand still at their size.
    void stop();
    bool running() const { return hand_ != nullptr; }
    // Poses the hand and the pulses for the clock's now. True on the step
    // that ends the demonstration (the hand has rested at the last marker).
    bool step();

private:
    struct Stop {
        std::weak_ptr<Marker> marker;
        engine::Point at;
        float distance;  // along the way from the first marker
    };

    engine::Runtime& rt_;
    std::shared_ptr<engine::Group> layer_;
    std::shared_ptr<engine::Image> hand_;
    std::vector<Stop> stops_;
    double startMs_ = 0;
};

}  // namespace pebbleward
