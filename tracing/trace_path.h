#pragma once
// A character's markers in tracing order, cut into its strokes.

#include <cstddef>
#include <vector>

#include "engine/common/affine.h"

namespace pebbleward {

struct TracePath {
    std::vector<engine::Point> points;
    // Where each stroke begins, as an index into `points`: 0 first, then rising.
    std::vector<size_t> strokeStarts;

    // Points that say nothing of their strokes: a stroke begins where a
    // point lies more than twice the usual spacing (the median gap between
    // neighbours) from the one before it.
    static TracePath byGaps(std::vector<engine::Point> points);

    // The stroke point i belongs to, from 0.
    size_t strokeOf(size_t i) const;
    // One past the last point of the stroke point i belongs to.
    size_t strokeEnd(size_t i) const;
    bool startsStroke(size_t i) const;
};

}  // namespace pebbleward
