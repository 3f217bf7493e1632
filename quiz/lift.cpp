#include "quiz/lift.h"

#include <cmath>

#include "engine/runtime/runtime.h"

namespace pebbleward {

namespace {

constexpr float kLiftedScale = 1.15f;
constexpr double kLiftMs = 150;

}  // namespace

Lift::Lift(engine::Runtime& rt, const std::shared_ptr<engine::DisplayObject>& piece)
    : rt_(rt), piece_(piece), restY_(piece->y), rise_((kLiftedScale - 1) * piece->height() / 2) {}

void Lift::up() {
    moveTo(1, kLiftMs);
}

void Lift::down() {
    moveTo(0, kLiftMs);
}

// A piece at its own size is not lifted, wherever it is (on its way home,
// say): it stays there.
void Lift::drop() {
    rt_.cancelTransition(move_);
    move_ = {};
    auto piece = engine::alive(piece_);
    if (!piece || std::abs(piece->xScale - 1) < 1e-3f) return;
    piece->y = restY_;
    piece->xScale = piece->yScale = 1;
}

// Scale and height move together, with one easing, from wherever the last
// move left them: the piece never uncovers a point of its rest.
void Lift::moveTo(float progress, double ms) {
    auto piece = engine::alive(piece_);
    if (!piece) return;
    rt_.cancelTransition(move_);
    const float scale = 1 + (kLiftedScale - 1) * progress;
    move_ = rt_.transition(piece, {.to = {{engine::Property::Y, restY_ - rise_ * progress},
                                          {engine::Property::XScale, scale},
                                          {engine::Property::YScale, scale}},
                                   .time = ms,
                                   .easing = engine::easing::outQuad});
}

}  // namespace pebbleward
