#pragma once
// The launch configuration: which content area the app lays out on a device.

#include "engine/platform/device.h"

namespace pebbleward {

// The first row whose test holds: iPads 360 x 480; other "iP" models 320 x 568
// on screens more than 960 pixels high, else 320 x 480; any other device
// 320 x 570 when its screen is taller than 1.72 times its width, else 320 x 512.
engine::Size chooseContentArea(const std::string& model, engine::Size screenPixels);

inline engine::Size chooseContentArea(const engine::DeviceInfo& device) {
    return chooseContentArea(device.model, device.screen);
}

}  // namespace pebbleward
