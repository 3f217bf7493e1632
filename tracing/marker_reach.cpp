/*
 * Measures each movement as a segment against the next marker centres and keeps the furthest one
 * reached in reached_, which later calls to moved() use up one marker at a time.
 */
#include "tracing/marker_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/runtime/runtime.h"

namespace pebbleward {

float traceTolerance(engine::Runtime& rt) {
    const auto setting = rt.settings().get("trace_tolerance");
    if (!setting) return kDefaultTraceTolerance;
    char* end = nullptr;
    const float value = std::strtof(setting->c_str(), &end);
    // strtof stops at the first character it can't use, so the end check turns away "20px", and
    // isfinite turns away "inf" and "nan".
    if (end != setting->c_str() && *end == '\0' && std::isfinite(value) && value >= 0) return value;
    rt.trace().log("the setting trace_tolerance must be a number of content units from 0 up, not \"" + *setting +
                   "\": using " + std::to_string(static_cast<int>(kDefaultTraceTolerance)));
    return kDefaultTraceTolerance;
}

float distanceToSegment(engine::Point p, engine::Point a, engine::Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float squared = dx * dx + dy * dy;
    // A finger that stayed put gives a zero-length segment; t is then 0 and the distance is to a
    // itself.
    const float t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0f, 1.0f) : 0.0f;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

bool MarkerReach::moved(engine::Point from, engine::Point to, int expected, const std::function<bool(int)>& endsOn) {
    const int count = static_cast<int>(centres_.size());
    if (expected < 1 || expected > count) return false;
    reached_ = std::max(reached_, expected - 1);
    const auto reaches = [&](int value) {
        return distanceToSegment(centres_[static_cast<size_t>(value - 1)], from, to) <= radius_ || endsOn(value);
    };
    while (reached_ < count && reaches(reached_ + 1)) ++reached_;
    // With marker 3 expected and 3 to 5 crossed, reached_ becomes 5, and the calls for 4 and 5
    // then pass without a new hit.
    return reached_ >= expected;
}

}  // namespace pebbleward
