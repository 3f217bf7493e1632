#pragma once
// The banner ad service. The app never looks at what it answers, so this
// layer only records each call in the trace ("ad" events) and, when the
// setting "ads" is on, shows a placeholder strip where the banner goes.

#include <string>

namespace engine {
class Runtime;
}

namespace pebbleward::ads {

void init(engine::Runtime& rt, const std::string& provider, const std::string& unit);

// A banner whose top-left corner is at (x, y) in content units.
void showBanner(engine::Runtime& rt, float x, float y);

}  // namespace pebbleward::ads
