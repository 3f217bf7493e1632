#pragma once
// A grown-up's way to an action that a child must not reach: a small button
// that acts only when held for three seconds (a bar fills meanwhile), then a
// sum such as "7 + 5 =" to answer in a numeric field. The right answer runs
// the action; a wrong one, or "Cancel", closes the sum and does nothing. A
// 4-year-old neither holds that long on purpose nor adds to twelve; a parent
// sees at once what is asked.

#include <functional>
#include <memory>
#include <string>

#include "engine/common/affine.h"
#include "engine/display/group.h"

namespace pebbleward {

struct App;

struct ParentalGateSpec {
    std::string id;       // the button's
    std::string label;    // on the button
    engine::Point at;     // the button's centre
    std::string purpose;  // over the sum: what the action will do
    std::string confirm;  // the button that runs the action
};

inline constexpr double kParentalHoldMs = 3000;

// The button goes into `layer`, the sum's window into `windowLayer` (above
// everything of the screen). Both hold only weak links to each other.
void placeParentalGate(App& app, engine::Group& layer, engine::Group& windowLayer, const ParentalGateSpec& spec,
                       std::function<void()> action);

}  // namespace pebbleward
