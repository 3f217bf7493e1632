#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/runtime/launch.h"

using namespace engine;

TEST(Settings, LaterSourcesOverrideEarlierOnes) {
    const auto file = std::filesystem::temp_directory_path() / "pw-settings-test.json";
    std::ofstream(file) << R"({"model": "iPad", "fps": 60, "server": "http://127.0.0.1:8080/"})";
    Settings s;
    s.set("model", "built-in");
    std::string error;
    ASSERT_TRUE(s.loadFile(file.string(), error)) << error;
    setenv("PEBBLEWARD_SERVER", "http://127.0.0.1:9000/", 1);
    s.loadEnvironment({"server", "locale"});
    unsetenv("PEBBLEWARD_SERVER");
    EXPECT_EQ(s.get("model", ""), "iPad");
    EXPECT_EQ(s.number("fps", 30), 60);
    EXPECT_EQ(s.get("server", ""), "http://127.0.0.1:9000/");
    EXPECT_FALSE(s.get("locale"));

    std::ofstream(file) << "[1, 2";
    EXPECT_FALSE(s.loadFile(file.string(), error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    std::filesystem::remove(file);
}

TEST(Settings, DeviceFactsComeFromSettingsOverTheSystem) {
    Settings s;
    for (auto [k, v] : {std::pair{"model", "iPhone"},
                        {"platform", "Android"},
                        {"screen", "640x1136"},
                        {"locale", "zh_TW"},
                        {"language", "zh"},
                        {"environment", "simulator"},
                        {"device_name", "Kim"}})
        s.set(k, v);
    const auto d = DeviceInfo::fromSettings(s);
    EXPECT_EQ(d.model, "iPhone");
    EXPECT_EQ(d.platform, "Android");
    EXPECT_EQ(d.screen, (Size{640, 1136}));
    EXPECT_EQ(d.locale, "zh_TW");
    EXPECT_EQ(d.language, "zh");
    EXPECT_EQ(d.environment, "simulator");
    EXPECT_EQ(d.deviceName, "Kim");

    const auto system = DeviceInfo::fromSettings(Settings{});
    EXPECT_FALSE(system.model.empty());
    EXPECT_FALSE(system.language.empty());
    EXPECT_EQ(system.environment, "device");
    EXPECT_GT(system.screen.width, 0);
}

TEST(Settings, ScreenSizesParseStrictly) {
    EXPECT_EQ(parseSize("1080x1920"), (Size{1080, 1920}));
    for (const char* bad : {"", "1080", "1080x", "x1920", "0x10", "10x-5", "10x10x", "10 by 10"})
        EXPECT_EQ(parseSize(bad), (Size{})) << bad;
}

TEST(LaunchOptions, ParseTheDriversCommandLine) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions({"--headless", "--script", "s.txt", "--trace", "t.jsonl", "--documents", "d",
                                    "--settings", "f.json", "--set", "fps=60", "--set", "server=http://x/?a=b"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.documents, "d");
    EXPECT_EQ(o.settingsFile, "f.json");
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"server", "http://x/?a=b"}));

    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--script", "s.txt"}, {"--set", "novalue"}, {"--trace"}, {"--frobnicate"}}) {
        LaunchOptions unused;
        EXPECT_FALSE(parseLaunchOptions(bad, unused, error)) << bad[0];
    }
}
