#pragma once
// The interface language, chosen once from the device's locale.

#include <string>

#include "engine/platform/device.h"

namespace pebbleward {

struct App;

// "en", "zh-Hant" or "zh-Hans". On Android a "zh" language is told apart by
// its identifier (Taiwan and Hong Kong write Traditional); elsewhere the
// language as read decides. The development simulator always shows
// "zh-Hant"; anything unsupported falls back to "en".
std::string chooseLanguage(const engine::DeviceInfo& device);

// Sets app.lang from the device.
void init_lang(App& app);

}  // namespace pebbleward
