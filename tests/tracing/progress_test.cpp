// What the child has traced is kept in "tracing_progress.json": a gold star
// on the character's button, there again after a restart, counted on the
// practice chooser; a damaged file is kept aside and the progress starts empty.

#include <gmock/gmock.h>

#include "menus/scene_play.h"
#include "tracing_fixture.h"

namespace {

namespace fs = std::filesystem;

class Progress : public TracingTest {
protected:
    void SetUp() override {
        documents = fs::temp_directory_path() / ("pw-tracing-progress-" + std::to_string(::getpid()));
        fs::remove_all(documents);
        fs::create_directories(documents);
        restart();
    }
    void TearDown() override { fs::remove_all(documents); }

    // A new run of the app on the same documents folder, with the real practice chooser.
    void restart() {
        start({320, 480}, PEBBLEWARD_ASSETS_DIR, "", {{"documents", documents.string()}});
        rt->scenes().add("scene_play", [this] { return pebbleward::makeScenePlay(*app); });
    }

    void trace(const char* pointsFile, int id, float markerOffsetY) {
        tap(std::to_string(id));
        std::vector<engine::Point> path;
        for (const auto& p : shippedPoints(pointsFile, id)) path.push_back(onBoard(p, markerOffsetY));
        slide(path);
        ASSERT_TRUE(markers().empty());
        tap("btn_back");
    }
    nlohmann::json file() const {
        std::ifstream in(documents / "tracing_progress.json");
        return nlohmann::json::parse(in);
    }
    std::string count(const std::string& id) const {
        auto text = std::dynamic_pointer_cast<engine::Text>(find(id));
        return text ? text->text() : "(none)";
    }
    // Through a button to the scene it leads to, which leaves the screen behind for good.
    void enter(const std::string& button) {
        tap(button);
        runFrames(*rt, 300);
    }
    void goHome() { enter("btn_home"); }

    fs::path documents;
};

TEST_F(Progress, ATracedCharacterIsStarredKeptAcrossARestartAndCounted) {
    open("scene_play");
    EXPECT_EQ(count("count_abc1"), "0 / 26");
    enter("btn_abc1");
    EXPECT_FALSE(find("traced_3"));
    trace("cap_alphabet.json", 3, 40);
    EXPECT_TRUE(find("traced_3")) << "the star is on the button as soon as the grid shows again";
    trace("cap_alphabet.json", 3, 40);  // traced again: still one star, one entry
    EXPECT_EQ(images("images/traced_star.png").size(), 1u);
    goHome();
    enter("btn_chinese");
    tap("btn_right");
    trace("chn_words.json", 16, 0);
    EXPECT_EQ(file(), (nlohmann::json{{"cap_alphabet", {3}}, {"chn_words", {16}}}));

    restart();
    open("scene_play");
    EXPECT_EQ(count("count_abc1"), "1 / 26");
    EXPECT_EQ(count("count_abc2"), "0 / 26");
    EXPECT_EQ(count("count_123"), "0 / 10");
    EXPECT_EQ(count("count_chinese"), "1 / 26");  // ten numbers and sixteen words
    enter("btn_abc1");                            // the tag lets the touch through to its button
    ASSERT_EQ(rt->scenes().currentName(), "scr_letter_level");
    const auto star = find("traced_3"), button = find("3");
    ASSERT_TRUE(star);
    EXPECT_GT(star->x, button->x);  // on its top right corner
    EXPECT_LT(star->y, button->y);
    EXPECT_EQ(images("images/traced_star.png").size(), 1u);
    goHome();
    enter("btn_abc2");
    EXPECT_TRUE(images("images/traced_star.png").empty()) << "small c is not capital C";
    goHome();
    enter("btn_chinese");
    EXPECT_TRUE(images("images/traced_star.png").empty());
    tap("btn_right");
    EXPECT_TRUE(find("traced_16"));
}

// Sets and keys the app does not know are kept; ids outside a set are not counted.
TEST_F(Progress, WhatTheFileHoldsBesideTheTracedIdsIsKept) {
    std::ofstream(documents / "tracing_progress.json") << R"({"roma_number": [0, 42], "later_set": [1, 2]})";
    restart();
    open("scene_play");
    EXPECT_EQ(count("count_123"), "1 / 10");
    enter("btn_123");
    trace("roma_number.json", 9, 40);
    EXPECT_EQ(file(), (nlohmann::json{{"roma_number", {0, 9, 42}}, {"later_set", {1, 2}}}));
}

TEST_F(Progress, ADamagedFileIsKeptAsideAndTheProgressStartsEmpty) {
    const char* damaged[] = {"{\"cap_alphabet\": [1, ", "[1, 2]", R"({"cap_alphabet": "1"})",
                             R"({"cap_alphabet": [1.5]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        fs::remove(documents / "tracing_progress.json.damaged");
        std::ofstream(documents / "tracing_progress.json") << text;
        restart();
        open("scr_letter_level");
        EXPECT_TRUE(images("images/traced_star.png").empty());
        ASSERT_EQ(events("log").size(), 1u);
        EXPECT_EQ(events("log")[0]["text"],
                  "tracing_progress.json could not be read or decoded: kept as tracing_progress.json.damaged, the "
                  "tracing progress starts empty");
        std::ifstream kept(documents / "tracing_progress.json.damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        EXPECT_FALSE(fs::exists(documents / "tracing_progress.json"));

        trace("cap_alphabet.json", 1, 40);
        EXPECT_EQ(file(), (nlohmann::json{{"cap_alphabet", {1}}}));
    }
}

}  // namespace
