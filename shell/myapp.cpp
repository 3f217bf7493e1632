#include "shell/myapp.h"

namespace pebbleward {

namespace {

// Units of the provider's own test banners would go in a settings file; these
// stand in when none is given.
constexpr const char* kDefaultAndroidUnit = "pebbleward-banner-android";
constexpr const char* kDefaultIosUnit = "pebbleward-banner-ios";

}  // namespace

bool isAndroid(const std::string& platform) {
    return platform == "Android";
}

MyApp myappFor(const std::string& platform, const engine::Settings& settings) {
    if (isAndroid(platform))
        return {"Droid Sans", "Droid Sans Bold", settings.get("ad_unit_android", kDefaultAndroidUnit)};
    return {"HelveticaNeue-Light", "HelveticaNeue", settings.get("ad_unit_ios", kDefaultIosUnit)};
}

std::string platformTagFor(const std::string& platform) {
    return isAndroid(platform) ? "ANDROID" : "IOS";
}

}  // namespace pebbleward
