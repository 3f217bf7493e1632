#include <gtest/gtest.h>

#include <algorithm>

#include "headless_run.h"

namespace {

const std::string kPhone = "--set model=iPhone --set screen=640x960";

bool hasEvent(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    return std::any_of(trace.begin(), trace.end(), [&](const auto& e) { return e["ev"] == ev; });
}

// The first object of the dump tree with this id.
const nlohmann::json* findId(const nlohmann::json& node, const std::string& id) {
    if (node.value("id", "") == id) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (auto* hit = findId(child, id)) return hit;
    return nullptr;
}

}  // namespace

TEST(HeadlessDriver, ScriptWritesTraceDumpAndScreenshot) {
    const auto run = runHeadless(
        "# the demo screen\n"
        "wait 300\n"
        "tap 160 280\n"
        "wait 100   # mid-blink\n"
        "dump tree.json\n"
        "shot screen.png\n",
        kPhone);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const auto trace = run.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(hasEvent(trace, "scene"));
    EXPECT_TRUE(hasEvent(trace, "exit"));
    EXPECT_TRUE(std::is_sorted(trace.begin(), trace.end(), [](const auto& a, const auto& b) { return a["t"] < b["t"]; }));

    const auto tree = run.json("tree.json");
    const auto* button = findId(tree, "btn_play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["kind"], "button");
    EXPECT_EQ((*button)["image"], "images/button/btn_play.png");
    EXPECT_FLOAT_EQ((*button)["cx"].get<float>(), 160);
    EXPECT_FLOAT_EQ((*button)["cy"].get<float>(), 280);
    EXPECT_LT((*button)["alpha"].get<float>(), 1.0f);  // blinking
    for (const char* key : {"x", "y", "width", "height", "rotation", "xScale", "yScale", "visible", "children"})
        EXPECT_TRUE(button->contains(key)) << key;

    std::ifstream png(run.dir / "screen.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(HeadlessDriver, BadLinesStopTheRunWithCode2AndTheirLineNumber) {
    struct Case {
        const char* script;
        const char* line;
    } cases[] = {
        {"wait 10\njump 1 2\n", "2"},
        {"tap 10\n", "1"},
        {"wait ten\n", "1"},
        {"wait 10\n\nalert 1\n", "3"},  // no alert is open
    };
    for (const auto& c : cases) {
        const auto run = runHeadless(c.script, kPhone);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.stderrText.find(c.line), std::string::npos) << run.stderrText;
    }
}

TEST(HeadlessDriver, WithoutAScriptRunsFiveSecondsOfClock) {
    const auto dir = std::filesystem::temp_directory_path() / "pw-e2e-noscript";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && '" PEBBLEWARD_BINARY
                                "' --headless --trace trace.jsonl --documents docs > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "trace.jsonl");
    nlohmann::json last;
    for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
    EXPECT_EQ(last["ev"], "exit");
    EXPECT_NEAR(last["t"].get<double>(), 5000, 40);
}
