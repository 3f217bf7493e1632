#include "engine/platform/device.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/platform/settings.h"

namespace engine {

namespace {

constexpr Size kDefaultScreen{640, 960};

// A desktop window shaped like a phone (2:3) that fits the desktop's usable
// height; the default size where that can't be asked.
Size systemScreen() {
    SDL_Rect usable;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDefaultScreen;
    const int height = std::min(kDefaultScreen.height, usable.h * 9 / 10 / 6 * 6);  // a multiple of 6: 2:3 exactly
    return height < 300 ? kDefaultScreen : Size{height * 2 / 3, height};
}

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
            result.first = result.second + (locales[0].country ? std::string("_") + locales[0].country : "");
        }
        SDL_free(locales);
    }
    return result;
}

}  // namespace

Size parseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w <= 0 || h <= 0)
        return {};
    return {w, h};
}

DeviceInfo DeviceInfo::fromSettings(const Settings& s) {
    DeviceInfo d;
    d.model = s.get("model").value_or(systemModel());
    d.platform = s.get("platform", SDL_GetPlatform());
    d.screen = parseSize(s.get("screen", ""));
    if (d.screen.width == 0) d.screen = systemScreen();
    const auto [locale, language] = systemLocale();
    d.locale = s.get("locale", locale);
    d.language = s.get("language", language);
    d.environment = s.get("environment", "device");
    d.deviceName = s.get("device_name").value_or(systemDeviceName());
    return d;
}

}  // namespace engine
