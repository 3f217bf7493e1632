#include "tracing/stroke_guides.h"

#include <cmath>
#include <string>

namespace pebbleward {

namespace {

// Arrows on this many markers from the expected one, each fainter than the one before.
constexpr float kArrowAlphas[] = {1.0f, 0.7f, 0.4f};
constexpr float kArrowShare = 1.0f;  // of a marker's width: the arrow is drawn on the marker
// A number stands a little larger than the marker it starts, covering it whole.
constexpr float kNumberMargin = 4;

}  // namespace

StrokeGuides::StrokeGuides(engine::Graphics& graphics, std::shared_ptr<engine::Group> layer, const TracePath& path,
                           std::vector<engine::Point> places, float startSize, float markerSize)
    : graphics_(graphics),
      layer_(std::move(layer)),
      arrowLayer_(engine::make<engine::Group>(layer_.get())),
      path_(path),
      places_(std::move(places)),
      markerSize_(markerSize) {
    // Made last to first, so that where two starts touch the earlier stroke's
    // number, which comes first, lies on top.
    const float size = startSize + kNumberMargin;
    for (size_t s = path_.strokeStarts.size(); s-- > 0;) {
        const size_t first = path_.strokeStarts[s];
        if (first >= places_.size()) continue;
        auto number = engine::make<engine::Image>(layer_.get(), graphics_,
                                                  kStartFolder + std::to_string(s + 1) + ".png", size, size);
        number->setPosition(places_[first].x, places_[first].y);
        number->id = "start_" + std::to_string(s + 1);
        numbers_.emplace_back(first, number);
    }
}

void StrokeGuides::show(int expected) {
    const size_t next = static_cast<size_t>(expected - 1);
    std::erase_if(numbers_, [next](auto& number) {
        if (number.first >= next) return false;
        number.second->removeSelf();
        return true;
    });
    arrows(expected);
}

// Along the stroke of the expected marker only: the next stroke begins at its own number.
void StrokeGuides::arrows(int expected) {
    arrowLayer_->clear();
    const size_t next = static_cast<size_t>(expected - 1);
    if (next >= places_.size()) return;
    const size_t start = path_.strokeStarts[path_.strokeOf(next)], end = path_.strokeEnd(next);
    size_t shown = 0;
    for (size_t i = next; i < end && shown < std::size(kArrowAlphas); ++i) {
        if (i == start) continue;  // its number shows the way in
        const engine::Point from = places_[i + 1 < end ? i : i - 1], to = places_[i + 1 < end ? i + 1 : i];
        auto arrow = engine::make<engine::Image>(arrowLayer_.get(), graphics_, kDirectionImage,
                                                 markerSize_ * kArrowShare, markerSize_ * kArrowShare);
        arrow->setPosition(places_[i].x, places_[i].y);
        arrow->rotation = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / static_cast<float>(M_PI);
        arrow->alpha = kArrowAlphas[shown++];
    }
}

}  // namespace pebbleward
