/*
 * Checks two choices made from plain strings: the language code for a device, and the font and ad
 * unit record for a platform name. The first test fills a DeviceInfo row by row and compares the
 * code that chooseLanguage returns. The second passes platform names with two configured units to
 * myappFor, and checks platformTagFor on the same names, so record and tag must split the
 * platforms alike.
 */
#include <gtest/gtest.h>

#include "shell/language.h"
#include "shell/myapp.h"

using pebbleward::chooseLanguage;

// The environment outranks the rest: a simulator gives zh-Hant even for zh_CN on Android. On a
// device, Android with language zh is settled by the locale, so zh_TW gives zh-Hant and zh_CN
// gives zh-Hans. Elsewhere the language string alone must match, so the same zh_TW with plain zh
// falls to en.
TEST(ShellLanguage, ChosenFromThePlatformAndLocale) {
    struct Case {
        const char* platform;
        const char* locale;
        const char* language;
        const char* environment;
        const char* lang;
    } cases[] = {
        {"Android", "zh_TW", "zh", "device", "zh-Hant"},
        {"Android", "zh_HK", "zh", "device", "zh-Hant"},
        {"Android", "zh-HK", "zh", "device", "zh-Hant"},
        {"Android", "zh_CN", "zh", "device", "zh-Hans"},
        {"Android", "zh_SG", "zh", "device", "zh-Hans"},
        {"Android", "en_US", "en", "device", "en"},
        {"Android", "fr_FR", "fr", "device", "en"},
        {"iPhone OS", "zh_TW", "zh", "device", "en"},  // only Android reads the identifier
        {"iPhone OS", "zh_HK", "zh-HK", "device", "zh-Hant"},
        {"iPhone OS", "zh_TW", "zh-Hant", "device", "zh-Hant"},
        {"iPhone OS", "zh_CN", "zh-Hans", "device", "zh-Hans"},
        {"iPhone OS", "fr_FR", "fr", "device", "en"},
        {"Linux", "en_GB", "EN", "device", "en"},  // exact and case-sensitive
        {"Linux", "zh_CN", "zh-hans", "device", "en"},
        {"Linux", "en_US", "", "device", "en"},
        {"iPhone OS", "en_US", "en", "simulator", "zh-Hant"},
        {"Android", "zh_CN", "zh", "simulator", "zh-Hant"},
    };
    for (const auto& c : cases) {
        engine::DeviceInfo device;
        device.platform = c.platform;
        device.locale = c.locale;
        device.language = c.language;
        device.environment = c.environment;
        EXPECT_EQ(chooseLanguage(device), c.lang)
            << c.platform << " " << c.locale << " " << c.language << " " << c.environment;
    }
}

TEST(ShellPlatformRecord, AndroidByExactNameElseIos) {
    engine::Settings settings;
    settings.set("ad_unit_android", "unit-a");
    settings.set("ad_unit_ios", "unit-i");

    const auto android = pebbleward::myappFor("Android", settings);
    EXPECT_EQ(android.font, "Droid Sans");
    EXPECT_EQ(android.fontBold, "Droid Sans Bold");
    EXPECT_EQ(android.appID, "unit-a");
    EXPECT_EQ(pebbleward::platformTagFor("Android"), "ANDROID");

    // Lower-case "android" is here because the match is exact: it takes the iOS fonts, unit and
    // tag.
    for (const char* other : {"iPhone OS", "Linux", "android"}) {
        const auto record = pebbleward::myappFor(other, settings);
        EXPECT_EQ(record.font, "HelveticaNeue-Light") << other;
        EXPECT_EQ(record.fontBold, "HelveticaNeue") << other;
        EXPECT_EQ(record.appID, "unit-i") << other;
        EXPECT_EQ(pebbleward::platformTagFor(other), "IOS") << other;
    }
    EXPECT_FALSE(pebbleward::myappFor("Android", engine::Settings{}).appID.empty());  // a default unit
}
