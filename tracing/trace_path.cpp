/*
 * Finds where strokes begin and which stroke a point belongs to; the lookups are binary searches,
 * so strokeStarts must stay sorted.
 */
#include "tracing/trace_path.h"

#include <algorithm>
#include <cmath>

namespace pebbleward {

TracePath TracePath::byGaps(std::vector<engine::Point> points) {
    TracePath path{std::move(points), {}};
    const auto& p = path.points;
    if (p.empty()) return path;
    std::vector<float> gaps;
    for (size_t i = 1; i < p.size(); ++i) gaps.push_back(std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y));
    float spacing = 0;
    if (!gaps.empty()) {
        auto middle = gaps.begin() + static_cast<long>(gaps.size() / 2);
        // This reorders gaps, so the loop below measures the distances afresh. For gaps 4, 4, 30,
        // 4 the middle one is 4, and 30 > 8 begins a stroke at point 3.
        std::nth_element(gaps.begin(), middle, gaps.end());
        spacing = *middle;
    }
    path.strokeStarts.push_back(0);
    for (size_t i = 1; i < p.size(); ++i)
        if (std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y) > 2 * spacing) path.strokeStarts.push_back(i);
    return path;
}

size_t TracePath::strokeOf(size_t i) const {
    // With starts 0, 5, 9, point 5 finds 9 as the first later start, at index 2, so its stroke is
    // 1.
    const auto after = std::upper_bound(strokeStarts.begin(), strokeStarts.end(), i);
    return after == strokeStarts.begin() ? 0 : static_cast<size_t>(after - strokeStarts.begin() - 1);
}

size_t TracePath::strokeEnd(size_t i) const {
    const size_t next = strokeOf(i) + 1;
    // The last stroke has no next start and runs to the end of the points.
    return next < strokeStarts.size() ? strokeStarts[next] : points.size();
}

bool TracePath::startsStroke(size_t i) const {
    return std::binary_search(strokeStarts.begin(), strokeStarts.end(), i);
}

}  // namespace pebbleward
