/*
 * Checks how settings are gathered from code, a JSON file and environment variables, how device
 * facts and the picture budget are read from them, and how a command line becomes launch options.
 * Values are kept as text under string keys: a source loaded later replaces the keys it names, and
 * a file that fails to load leaves the stored values alone. Most tests that need a file write a
 * real one to the temporary folder and pass its path to loadFile, which reports failure by its
 * return value and an error string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/runtime/launch.h"
#include "engine/runtime/runtime.h"

using namespace engine;

TEST(Settings, LaterSourcesOverrideEarlierOnes) {
    const auto file = std::filesystem::temp_directory_path() / "pw-settings-test.json";
    // The unnamed stream is closed at the end of this statement, so the whole content is written
    // before loadFile opens the path.
    std::ofstream(file) << R"({"model": "iPad", "fps": 60, "server": "http://127.0.0.1:8080/"})";
    Settings s;
    s.set("model", "built-in");
    std::string error;
    ASSERT_TRUE(s.loadFile(file.string(), error)) << error;
    setenv("PEBBLEWARD_SERVER", "http://127.0.0.1:9000/", 1);
    // A listed name is looked up in upper case after the prefix, so server is read from
    // PEBBLEWARD_SERVER. One whose variable is not set, here locale, stays without a value; the
    // test counts on PEBBLEWARD_LOCALE being absent from its own environment.
    s.loadEnvironment("PEBBLEWARD_", {"server", "locale"});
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

// A settings file with this content, for one test.
static std::string settingsFile(const std::string& content) {
    // The running test's name is part of the path, so different tests running side by side do not
    // overwrite each other's file. A second call in the same test replaces the content.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pw-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::ofstream(file) << content;
    return file.string();
}

TEST(Settings, FileValuesAreTakenAsWritten) {
    Settings s;
    std::string error;
    ASSERT_TRUE(
        s.loadFile(settingsFile(R"({"fps": 60, "scale": 1.50, "ads": true, "offset": -3, "model": "iPad"})"), error))
        << error;
    EXPECT_EQ(s.get("fps"), "60");
    // The trailing zero survives, which it would not if the number went through a double and back.
    EXPECT_EQ(s.get("scale"), "1.50");
    EXPECT_EQ(s.get("ads"), "true");
    EXPECT_EQ(s.get("offset"), "-3");
    EXPECT_EQ(s.get("model"), "iPad");
}

TEST(Settings, FilesThatAreNotObjectsOfSingleValuesChangeNothing) {
    // Far deeper than a recursive reader's stack could go.
    const int depth = 200000;
    std::string deepObject, deepArray;
    for (int i = 0; i < depth; ++i) {
        deepObject += R"({"model":)";
        deepArray += '[';
    }
    deepObject += "1" + std::string(depth, '}');
    deepArray += std::string(depth, ']');
    struct Case {
        std::string content, error;
    } cases[] = {
        {R"({"model": "after", "server": {"host": "x"}})", R"("server" must be a string, a number, true or false)"},
        {R"({"model": "after", "screen": [640, 960]})", R"("screen" must be)"},
        {R"({"model": null})", R"("model" must be)"},
        {deepObject, R"("model" must be)"},
        {R"({"model": )" + deepArray + "}", R"("model" must be)"},
        {deepArray, "not a JSON object"},
        {R"("iPad")", "not a JSON object"},
        {R"({"model": "after",)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        Settings s;
        // Several cases put a valid model ahead of the bad member; a loader that stored values as
        // it read them would leave "after" here.
        s.set("model", "before");
        std::string error;
        EXPECT_FALSE(s.loadFile(settingsFile(c.content), error)) << c.content.substr(0, 60);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(s.get("model"), "before") << c.content.substr(0, 60);
    }
}

TEST(Settings, OnlyARegularFileIsRead) {
    Settings s;
    std::string error;
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(s.loadFile(folder.string(), error));
    EXPECT_EQ(error, "cannot read settings file " + folder.string() + ": it is a folder");
    // This device never reaches an end, so a loader that simply read until end of file would not
    // return.
    EXPECT_FALSE(s.loadFile("/dev/zero", error));
    EXPECT_EQ(error, "cannot read settings file /dev/zero: it is not a regular file");
    EXPECT_FALSE(s.loadFile((folder / "pw-no-such-settings.json").string(), error));
    EXPECT_NE(error.find(": no such file"), std::string::npos) << error;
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

    // With nothing set, the model, language and screen come from the machine running the test, so
    // only their presence can be checked.
    const auto system = DeviceInfo::fromSettings(Settings{});
    EXPECT_FALSE(system.model.empty());
    EXPECT_FALSE(system.language.empty());
    EXPECT_EQ(system.environment, "device");
    EXPECT_GT(system.screen.width, 0);
}

TEST(Settings, ScreenSizesParseStrictly) {
    EXPECT_EQ(parseSize("1080x1920"), (Size{1080, 1920}));
    // These all give the default Size, so a caller can tell failure by comparing with Size{}; a
    // zero or negative side counts as failure too.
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
    // The pair is split at the first equals sign, so the one inside the address stays in the
    // value.
    EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>{"server", "http://x/?a=b"}));

    for (const auto& bad : std::vector<std::vector<std::string>>{{"--script", "s.txt"},
                                                                 {"--set", "novalue"},
                                                                 {"--trace"},
                                                                 {"--headless", "--documents", ""},
                                                                 {"--frobnicate"}}) {
        LaunchOptions unused;
        EXPECT_FALSE(parseLaunchOptions(bad, unused, error)) << bad[0];
    }
}

TEST(Settings, PictureBudgetIsAnyNumberOfMiBFromZero) {
    // Shifting by 20 turns MiB into bytes; 1.5 MiB is written as 3 shifted by 19, or 1572864, to
    // stay in whole numbers. An unset value gives 48 MiB, while text that is not a non-negative
    // number gives no budget at all, which is distinct from a budget of 0.
    const std::pair<const char*, std::optional<size_t>> cases[] = {
        {nullptr, size_t{48} << 20}, {"0", 0},           {"1.5", size_t{3} << 19}, {"1e3", size_t{1000} << 20},
        {"-1", std::nullopt},        {"", std::nullopt}, {"lots", std::nullopt},   {"12MB", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& [value, bytes] : cases) {
        Settings s;
        if (value) s.set("texture_budget_mb", value);
        EXPECT_EQ(pictureBudgetSetting(s), bytes) << (value ? value : "unset");
    }
}
