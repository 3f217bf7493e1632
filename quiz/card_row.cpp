/*
 * Works on card positions alone: it picks the bright cards and the distance that brings one of
 * them to the snap point, moving nothing itself.
 */
#include "quiz/card_row.h"

#include <cmath>

namespace pebbleward {

namespace {

constexpr float kWindowLeft = 60, kWindowRight = 260;

}  // namespace

bool inBrightWindow(float x) {
    return kWindowLeft < x && x < kWindowRight;
}

RowRest restingPlace(std::span<const float> xs) {
    RowRest rest{.bright = std::vector<bool>(xs.size(), false)};
    bool anyInside = false;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (!inBrightWindow(xs[i])) continue;
        rest.bright[i] = true;
        anyInside = true;
        // Each later card inside overwrites it: cards at 90 and 250 leave 250 - 160 = 90.
        rest.diff = xs[i] - kSnapX;
    }
    if (anyInside || xs.empty()) return rest;
    const size_t end = std::abs(xs.front() - kSnapX) <= std::abs(xs.back() - kSnapX) ? 0 : xs.size() - 1;
    rest.bright[end] = true;
    rest.diff = xs[end] - kSnapX;
    return rest;
}

}  // namespace pebbleward
