/*
 * Reduces the device's environment, platform, language and locale to one supported language, which
 * init_lang stores in the App.
 */
#include "shell/language.h"

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/myapp.h"

namespace pebbleward {

namespace {

std::string localeLanguage(const engine::DeviceInfo& device) {
    // Only an Android "zh" needs the locale: "zh_TW" gives "zh-Hant", "zh_CN" gives "zh-Hans";
    // another language passes through unchanged, for chooseLanguage to accept or replace.
    if (!isAndroid(device.platform) || device.language != "zh") return device.language;
    const bool traditional = device.locale == "zh_TW" || device.locale == "zh_HK" || device.locale == "zh-HK";
    return traditional ? "zh-Hant" : "zh-Hans";
}

}  // namespace

std::string chooseLanguage(const engine::DeviceInfo& device) {
    if (device.environment == "simulator") return "zh-Hant";
    const std::string lang = localeLanguage(device);
    if (lang == "zh-HK") return "zh-Hant";
    if (lang == "en" || lang == "zh-Hant" || lang == "zh-Hans") return lang;
    return "en";
}

void init_lang(App& app) {
    app.lang = chooseLanguage(app.rt.device());
}

}  // namespace pebbleward
