#pragma once
// Which marker a finger's movement passes, under the ordered-touch rule:
// only the expected marker can pass, and at most one a movement.
//
// A movement reaches a marker when the segment from the finger's previous
// place to its new one comes within the hit radius of the marker's centre,
// or when it ends on the marker's image. A fast movement may reach several
// markers in their order at once; those pass one at each later movement as
// the finger goes on, even after it has lifted, so a stroke's last markers
// are never lost to the speed of the finger that crossed them.

#include <functional>
#include <vector>

#include "engine/common/affine.h"

namespace engine {
class Runtime;
}

namespace pebbleward {

// The hit radius the setting "trace_tolerance" gives (content units), the
// default when it is unset; a value that is not a number of zero or more
// logs one line and gives the default too.
float traceTolerance(engine::Runtime& rt);
// A finger 10 units to either side of every stroke of every character
// reaches all its markers with a radius of 11.8 at a child's pace (a touch
// event every 4 units) and 17.3 fast (every 16 units, which cuts corners);
// the default leaves a four-year-old's wobble to spare.
inline constexpr float kDefaultTraceTolerance = 20;

float distanceToSegment(engine::Point p, engine::Point a, engine::Point b);

class MarkerReach {
public:
    MarkerReach() = default;
    MarkerReach(std::vector<engine::Point> centres, float radius) : centres_(std::move(centres)), radius_(radius) {}

    // The finger moved from `from` to `to` while marker `expected` (from 1)
    // is the one to pass; `endsOn(i)` tells whether `to` lies on marker i's
    // image. True when the expected marker passes.
    bool moved(engine::Point from, engine::Point to, int expected, const std::function<bool(int)>& endsOn);

private:
    std::vector<engine::Point> centres_;
    float radius_ = 0;
    int reached_ = 0;  // the last marker the finger has reached in order
};

}  // namespace pebbleward
