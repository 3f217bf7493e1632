#include "tracing/demonstration.h"

#include <cmath>

#include "engine/runtime/runtime.h"

namespace pebbleward {

namespace {

constexpr float kHandSize = 64;  // the image's size: its fingertip is its middle
// A marker grows by half and back while the hand passes it.
constexpr float kPulseGrowth = 0.5f;
constexpr double kPulseMs = 300;
// The hand rests on the last marker before it goes, so the end reads as an end.
constexpr double kRestMs = 500;

double msToReach(float distance) {
    return distance / kDemonstrationSpeed * 1000;
}

}  // namespace

void Demonstration::play(const std::vector<std::shared_ptr<Marker>>& markers) {
    stop();
    if (markers.empty()) return;
    float distance = 0;
    for (const auto& marker : markers) {
        const engine::Point at{marker->x, marker->y};
        if (!stops_.empty()) distance += std::hypot(at.x - stops_.back().at.x, at.y - stops_.back().at.y);
        stops_.push_back({marker, at, distance});
    }
    hand_ = engine::make<engine::Image>(layer_.get(), rt_.graphics(), kHandImage, kHandSize, kHandSize);
    hand_->id = "demo_hand";
    startMs_ = rt_.nowMs();
    step();
}

void Demonstration::stop() {
    if (hand_) hand_->removeSelf();
    hand_.reset();
    for (const auto& stop : stops_)
        if (auto marker = stop.marker.lock()) marker->xScale = marker->yScale = 1;
    stops_.clear();
}

bool Demonstration::step() {
    if (!hand_) return false;
    const double elapsed = rt_.nowMs() - startMs_;
    if (elapsed >= msToReach(stops_.back().distance) + kRestMs) {
        stop();
        return true;
    }
    const float travelled = static_cast<float>(elapsed / 1000 * kDemonstrationSpeed);
    size_t leg = 0;  // the hand is between stop `leg` and the next
    while (leg + 1 < stops_.size() && stops_[leg + 1].distance <= travelled) ++leg;
    engine::Point at = stops_[leg].at;
    if (leg + 1 < stops_.size()) {
        const Stop &from = stops_[leg], &to = stops_[leg + 1];
        const float f = to.distance > from.distance ? (travelled - from.distance) / (to.distance - from.distance) : 0;
        at = {from.at.x + (to.at.x - from.at.x) * f, from.at.y + (to.at.y - from.at.y) * f};
    }
    hand_->setPosition(at.x, at.y);
    for (const auto& stop : stops_) {
        auto marker = stop.marker.lock();
        if (!marker) continue;
        const double since = elapsed - msToReach(stop.distance);
        const bool pulsing = since >= 0 && since < kPulseMs;
        marker->xScale = marker->yScale =
            pulsing ? 1 + kPulseGrowth * static_cast<float>(std::sin(M_PI * since / kPulseMs)) : 1;
    }
    return false;
}

}  // namespace pebbleward
