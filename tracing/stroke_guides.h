#pragma once
// What shows the child where each stroke starts and which way it goes: every
// stroke's first marker wears its number (1, 2, 3 ...) above all the markers,
// so none can hide it, until it is passed (where two numbers touch, the
// earlier lies on top); and the few markers after the expected one carry
// small arrows along the stroke, fainter further on.

#include <memory>
#include <vector>

#include "engine/common/affine.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "tracing/trace_path.h"

namespace engine {
class Graphics;
}

namespace pebbleward {

// The number of stroke n (from 1) is the image "images/start/" + n + ".png".
inline constexpr const char* kStartFolder = "images/start/";
inline constexpr const char* kDirectionImage = "images/direction.png";

class StrokeGuides {
public:
    // `places` are the markers' centres, in order; `markerSize` the later
    // markers' width, which the arrows and numbers are sized by. Draws into
    // `layer`, which lies above the markers.
    StrokeGuides(engine::Graphics& graphics, std::shared_ptr<engine::Group> layer, const TracePath& path,
                 std::vector<engine::Point> places, float startSize, float markerSize);

    // Marker `expected` (from 1) is the next to pass.
    void show(int expected);

private:
    void arrows(int expected);

    engine::Graphics& graphics_;
    std::shared_ptr<engine::Group> layer_, arrowLayer_;
    TracePath path_;
    std::vector<engine::Point> places_;
    float markerSize_;
    // Each stroke's number with the marker it stands on.
    std::vector<std::pair<size_t, std::shared_ptr<engine::Image>>> numbers_;
};

}  // namespace pebbleward
