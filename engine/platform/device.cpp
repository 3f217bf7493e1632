/*
 * Gathers the device's facts, with settings taking precedence over what the system reports.
 * fromSettings() asks for each value and falls back to the small system helpers, which have fixed
 * defaults of their own. Without a usable screen setting, the screen is a window shaped like a
 * phone and sized to the desktop.
 */
#include "engine/platform/device.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>

#include "engine/platform/settings.h"

namespace engine {

namespace {

constexpr int kMaxWindowHeight = 960;
constexpr int kMinWindowHeight = 300;
// A classic phone's shape, for choosing the content area before the window is shaped to it.
constexpr Size kPhoneShape{2, 3};

// A file that can't be opened gives "", which systemModel() turns into its default.
std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string systemModel() {
    const auto product = firstLine("/sys/devices/virtual/dmi/id/product_name");
    return product.empty() ? "Desktop" : product;
}

std::string systemDeviceName() {
    // Zeroed and passed one byte short, so a truncated name is still terminated.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "Desktop";
}

// {identifier, language} such as {"zh_TW", "zh"}, from SDL's preferred locales.
std::pair<std::string, std::string> systemLocale() {
    std::pair<std::string, std::string> result{"en_US", "en"};
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            result.second = locales[0].language;
            // "zh" with country "TW" gives "zh_TW"; without a country the identifier is just "zh".
            result.first = result.second + (locales[0].country ? std::string("_") + locales[0].country : "");
        }
        SDL_free(locales);
    }
    return result;
}

}  // namespace

// For content 2x3 and a usable height of 755: nine tenths is 679, the step is 3, so the height
// drops to 678 and the width is 452.
Size desktopWindow(Size content) {
    int height = kMaxWindowHeight;
    SDL_Rect usable;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        height = std::clamp(usable.h * 9 / 10, kMinWindowHeight, kMaxWindowHeight);
    // A height that is a whole multiple of the content's keeps the shape exact.
    const int step = content.height / std::gcd(content.width, content.height);
    if (height >= step) height -= height % step;
    return {static_cast<int>(std::lround(static_cast<double>(height) * content.width / content.height)), height};
}

Size parseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed: "640" yields one, and "640x960p" yields four because
    // `extra` catches the tail.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
        return {};
    return {w, h};
}

DeviceInfo DeviceInfo::fromSettings(const Settings& s) {
    DeviceInfo d;
    d.model = s.get("model").value_or(systemModel());
    d.platform = s.get("platform", SDL_GetPlatform());
    d.screen = parseSize(s.get("screen", ""));
    // Testing the width is enough: parseSize() returns two positive numbers or {0, 0}.
    if (d.screen.width == 0) d.screen = desktopWindow(kPhoneShape);
    const auto [locale, language] = systemLocale();
    // Locale and language are looked up separately, so setting one leaves the other at the
    // system's value.
    d.locale = s.get("locale", locale);
    d.language = s.get("language", language);
    d.environment = s.get("environment", "device");
    d.deviceName = s.get("device_name").value_or(systemDeviceName());
    return d;
}

}  // namespace engine
