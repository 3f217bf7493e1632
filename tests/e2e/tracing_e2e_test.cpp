// From launch through the main menu and the practice chooser to a traced
// capital A, and back to the chooser, on a 320 x 480 phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "headless_run.h"

namespace {

const std::string kPhone = "--set model=iPhone --set screen=640x960";

// Launch, then the play button of the main menu, the capital-letters button
// of the chooser and the button of A.
const std::string kToTheBoardOfA =
    "wait 600\n"
    "tap 80 280\n"
    "wait 400\n"
    "tap 80 300\n"
    "wait 400\n"
    "tap 45 90\n"
    "wait 100\n";

struct Marker {
    float x, y;
};

// The guide markers of the dump in drawing order, which is their order.
void collectMarkers(const nlohmann::json& node, std::vector<Marker>& out) {
    const std::string image = node.value("image", "");
    if (node.value("kind", "") == "image" && (image == "images/star.png" || image == "images/arrow.png"))
        out.push_back({node["cx"].get<float>(), node["cy"].get<float>()});
    if (node.contains("children"))
        for (const auto& child : node["children"]) collectMarkers(child, out);
}

std::vector<std::string> scenes(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : trace)
        if (e["ev"] == "scene") names.push_back(e["name"]);
    return names;
}

double timeOf(const std::vector<nlohmann::json>& trace, const std::string& ev, const std::string& file = "") {
    for (const auto& e : trace)
        if (e["ev"] == ev && (file.empty() || e.value("file", "") == file)) return e["t"].get<double>();
    return -1;
}

}  // namespace

TEST(TracingEndToEnd, ACapitalATracedFromLaunchAndBackToTheChooser) {
    const auto opened = runHeadless(kToTheBoardOfA + "dump board.json\n", kPhone);
    ASSERT_EQ(opened.exitCode, 0) << opened.stderrText;
    std::vector<Marker> markers;
    collectMarkers(opened.json("board.json"), markers);
    ASSERT_GT(markers.size(), 10u) << "the board of A shows its markers";

    std::ostringstream trace;
    trace << kToTheBoardOfA << "down " << markers[0].x << ' ' << markers[0].y << '\n';
    for (const auto& m : markers) trace << "move " << m.x << ' ' << m.y << '\n';
    trace << "up " << markers.back().x << ' ' << markers.back().y << '\n'
          << "wait 1700\n"
          << "dump traced.json\n"
          << "tap 290 300\n"  // the board's back button
          << "wait 100\n"
          << "tap 260 420\n"  // the home button of the letter screen
          << "wait 400\n";
    const auto run = runHeadless(trace.str(), kPhone);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    std::vector<Marker> left;
    collectMarkers(run.json("traced.json"), left);
    EXPECT_TRUE(left.empty());

    const auto events = run.trace();
    const auto names = scenes(events);
    const std::vector<std::string> expected = {"scr_main", "scene_play", "scr_letter_level", "scene_play"};
    EXPECT_EQ(names, expected);

    const double success = timeOf(events, "sound", "sound/good.mp3");
    ASSERT_GE(success, 0);
    EXPECT_EQ(timeOf(events, "sound", "soundmp3/e/a.mp3"), success);
    EXPECT_NEAR(timeOf(events, "sound", "soundmp3/apple_to_zebra/a.mp3") - success, 1000, 34);
    const double paused = timeOf(events, "pause"), resumed = timeOf(events, "resume");
    EXPECT_GE(paused, 0);
    EXPECT_LT(paused, success);
    EXPECT_GT(resumed, success);

    // Every image and sound on the way was shipped and loaded.
    for (const auto& e : events)
        if (e["ev"] == "log") ADD_FAILURE() << e["text"];
}
