#pragma once
// The row of level cards on the level map: where the cards stand, which of
// them are bright, and where the row comes to rest when a drag ends.

#include <span>
#include <vector>

namespace pebbleward {

// The middle of a 320-wide content area, whatever the content width.
inline constexpr float kSnapX = 160;
// Card i stands at i times this at first.
inline constexpr float kCardSpacing = 160;
inline constexpr float kDimAlpha = 0.3f;
inline constexpr double kSnapSlideMs = 200;

// A card inside the window is bright (both bounds strict).
bool inBrightWindow(float x);

struct RowRest {
    // Every card slides back by it: the x of the card chosen to rest at the snap point, minus kSnapX.
    float diff = 0;
    std::vector<bool> bright;  // by card, in number order
};

// Where a drag leaves the row, from the cards' x in number order. The cards
// inside the window are bright and the last of them rests at the snap
// point. With none inside (the row dragged past either end), the end card
// nearer the snap point comes back to it and is bright, so the row never
// stays out of reach.
RowRest restingPlace(std::span<const float> xs);

}  // namespace pebbleward
