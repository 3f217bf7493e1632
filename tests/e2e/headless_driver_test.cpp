/*
 * Runs the app binary on short scripts and checks it from outside, by its exit code, its stderr,
 * its JSON trace and the files a script asks for. Each test waits for the binary to end and then
 * reads what it left in the run's folder. Script times count on the app's own clock, which is why
 * a whole day can pass within one test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "headless_run.h"

namespace {

const std::string kPhone = "--set model=iPhone --set screen=640x960";

// The trace is const, and nlohmann::json adds no missing key to a const object, so each trace line
// has to carry "ev".
bool hasEvent(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    return std::any_of(trace.begin(), trace.end(), [&](const auto& e) { return e["ev"] == ev; });
}

}  // namespace

TEST(HeadlessDriver, ScriptWritesTraceDumpAndScreenshot) {
    const auto run = runHeadless(
        "# the main menu, 500 ms after it was made\n"
        "wait 700\n"
        "dump tree.json\n"
        "tap 80 280   # the play button\n"
        "wait 300\n"
        "shot screen.png\n",
        kPhone);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const auto trace = run.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_TRUE(hasEvent(trace, "scene"));
    EXPECT_TRUE(hasEvent(trace, "exit"));
    EXPECT_TRUE(
        std::is_sorted(trace.begin(), trace.end(), [](const auto& a, const auto& b) { return a["t"] < b["t"]; }));
    EXPECT_TRUE(
        std::any_of(trace.begin(), trace.end(), [](const auto& e) { return e.value("name", "") == "scene_play"; }));

    // Dumped before the tap, so this is the main menu although the trace goes on to scene_play.
    const auto tree = run.json("tree.json");
    const auto* button = findId(tree, "btn_play");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["kind"], "button");
    EXPECT_EQ((*button)["image"], "images/button/btn_play.png");
    EXPECT_NEAR((*button)["cx"].get<float>(), 80, 0.01);
    EXPECT_NEAR((*button)["cy"].get<float>(), 280, 0.01);
    for (const char* key : {"x", "y", "width", "height", "rotation", "xScale", "yScale", "visible", "children"})
        EXPECT_TRUE(button->contains(key)) << key;
    const auto* champion = findId(tree, "btn_champion");
    ASSERT_NE(champion, nullptr);
    EXPECT_LT((*champion)["alpha"].get<float>(), 1.0f);  // blinking

    // A PNG starts with the byte 0x89 and then the letters PNG, hence the comparison from
    // signature + 1. With no file the zeros stay in the buffer and the comparison fails.
    std::ifstream png(run.dir / "screen.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(HeadlessDriver, BadLinesStopTheRunWithCode2AndTheirLineNumber) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 10\njump 1 2\n", ":2: unknown command"},
        {"tap 10\n", ":1: \"tap\" takes 2 argument(s)"},
        {"wait ten\n", ":1: \"ten\" is not a time"},
        {"wait 10\n\nalert 1\n", "line 3: no alert is open"},
        // Numbers that would overflow, truncate or never end.
        {"alert 1e20\n", ":1: \"1e20\" is not a button number"},
        {"alert 2.7\n", ":1: \"2.7\" is not a button number"},
        {"alert 0\n", ":1: \"0\" is not a button number"},
        {"drag 0 0 10 10 1e12\n", ":1: \"1e12\" is not a time"},
        {"wait 10\nwait -1\n", ":2: \"-1\" is not a time"},
        {"wait nan\n", ":1: \"nan\" is not a time"},
        {"tap inf 0\n", ":1: \"inf\" is not a coordinate"},
        {"move 10 -1e30\n", ":1: \"-1e30\" is not a coordinate"},
        // Text and its keys, with nowhere to go or nothing to type.
        {"type\n", ":1: \"type\" takes a text"},
        {"type   # a comment is no text\n", ":1: \"type\" takes a text"},
        {"key return\n", ":1: unknown key \"return\""},
        {"wait 10\ntype Ann\n", "line 2: no text field has the keyboard"},
        {"key enter\n", "line 1: no text field has the keyboard"},
    };
    for (const auto& c : cases) {
        const auto run = runHeadless(c.script, kPhone);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    }
}

TEST(HeadlessDriver, FractionalAndLargestTimesAreTaken) {
    // One frame a second, so the day runs in a moment.
    const auto run = runHeadless("wait 0.5\ndrag 10 10 20 20 16.7\nwait 86400000\n", kPhone + " --set fps=1");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    // 86400000 ms are 24 hours, or 86400 frames at one a second; the two short times before it can
    // just add to the end time.
    EXPECT_GE(run.trace().back()["t"].get<double>(), 86400000);
}

TEST(HeadlessDriver, WithoutAScriptRunsFiveSecondsOfClock) {
    // runHeadless would add --script, so this calls runBinary itself; --trace stays, since the end
    // time is read from the last event.
    const auto run = runBinary("--headless --trace trace.jsonl --documents docs");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto trace = run.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["ev"], "exit");
    EXPECT_NEAR(trace.back()["t"].get<double>(), 5000, 40);
}

// The run makes its temporary folder in $TMPDIR and takes it away at its end;
// a TMPDIR that names no folder is no reason to stop.
TEST(HeadlessDriver, TheRunsTemporaryFolderGoesWithItAndABadTmpdirStopsNothing) {
    for (const std::string tmpdir : {"tmp", "missing"}) {
        SCOPED_TRACE(tmpdir);
        // The shell expands $PWD after its cd, so TMPDIR points into the run folder. Both passes
        // create tmp, as is_empty throws on a missing path; in the second pass TMPDIR names a
        // folder that was not made.
        const auto run =
            runBinary("--headless --documents docs --set fps=1", "TMPDIR=\"$PWD/" + tmpdir + "\"",
                      [](const std::filesystem::path& dir) { std::filesystem::create_directory(dir / "tmp"); });
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_TRUE(std::filesystem::is_empty(run.dir / "tmp"));
    }
}
