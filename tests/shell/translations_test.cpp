/*
 * Loads the translation table afresh in each test and queries it by key and language. One test
 * sweeps 15 keys over three languages for a non-empty text; the other pins exact texts and the
 * lookups that must find nothing.
 */
#include <gtest/gtest.h>

#include "shell/translations.h"

using pebbleward::Translations;

TEST(ShellTranslations, EveryKeyHasATextInEachLanguage) {
    const auto table = Translations::load();
    for (const char* key : {"yes", "no", "adult", "kids", "easy", "medium", "hard", "expert", "exit", "really", "Name",
                            "Gender", "Age", "Country", "City"})
        for (const char* lang : {"en", "zh-Hant", "zh-Hans"}) {
            const auto text = table.text(key, lang);
            // The assert ends the test at the first absent text, because the next line
            // dereferences the result. An empty text only fails its own pair, and the sweep goes
            // on.
            ASSERT_TRUE(text) << key << " " << lang;
            EXPECT_FALSE(text->empty()) << key << " " << lang;
        }
}

TEST(ShellTranslations, EachColumnIsLookedUpOnItsOwn) {
    const auto table = Translations::load();
    EXPECT_EQ(table.text("exit", "en"), "Exit the Application");
    EXPECT_EQ(table.text("really", "en"), "Really Want to Exit?");
    EXPECT_EQ(table.text("exit", "zh-Hant"), "退出應用程序");
    EXPECT_EQ(table.text("exit", "zh-Hans"), "退出应用程序");
    EXPECT_EQ(table.text("really", "zh-Hans"), "真的要退出");
    EXPECT_EQ(table.text("hard", "zh-Hant"), "困難");
    EXPECT_EQ(table.text("hard", "zh-Hans"), "困难");
    EXPECT_EQ(table.text("Age", "zh-Hant"), "年齡");
    EXPECT_EQ(table.text("Age", "zh-Hans"), "年龄");

    EXPECT_FALSE(table.text("name", "en"));  // keys are case-sensitive
    EXPECT_FALSE(table.text("exit", "zh"));  // no column falls back to another
    EXPECT_FALSE(table.text("exit", "fr"));
    EXPECT_FALSE(table.text("missing", "en"));
}
