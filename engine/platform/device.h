#pragma once
// Facts about the device the app runs on. A phone reports them itself; a
// desktop takes what it can from the system and the rest from settings.

#include <string>

#include "engine/platform/content_area.h"

namespace engine {

class Settings;

struct DeviceInfo {
    std::string model;        // e.g. "iPhone", "iPad", "Nexus 5"
    std::string platform;     // "Android", "iPhone OS", "Linux", ...
    Size screen;              // pixels
    std::string locale;       // identifier, e.g. "zh_TW"
    std::string language;     // e.g. "zh"
    std::string environment;  // "device" or "simulator"
    std::string deviceName;

    // From the settings (model, platform, screen as WxH, locale, language,
    // environment, device_name), each falling back to what this system says.
    static DeviceInfo fromSettings(const Settings& settings);
};

// The largest window of the shape of `content` that fits the desktop's
// usable height, at most 960 pixels high; 960 high when there is no desktop.
Size desktopWindow(Size content);

// "640x960" -> {640, 960}; nullopt-like {0, 0} when malformed.
Size parseSize(const std::string& text);

}  // namespace engine
