#pragma once
// The per-platform record (fonts and the banner ad unit) and the platform
// tag that the player's registration sends.

#include <string>

#include "engine/platform/settings.h"
#include "shell/app.h"

namespace pebbleward {

// The platform counts as Android only by that exact name; every other
// platform takes the iOS values.
bool isAndroid(const std::string& platform);

// The ad unit comes from the setting "ad_unit_android" or "ad_unit_ios".
MyApp myappFor(const std::string& platform, const engine::Settings& settings);

// "ANDROID" or "IOS".
std::string platformTagFor(const std::string& platform);

}  // namespace pebbleward
