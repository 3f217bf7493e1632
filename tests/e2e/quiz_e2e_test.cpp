// From launch through the main menu and the level map into level 1, played
// to a win by reading each question's picture from the display tree, on to
// level 2; and a second launch on the same documents, where level 2 is open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless_run.h"

namespace {

const std::string kPhone = "--set model=iPhone --set screen=640x960 --set seed=3";

// Launch, the main menu's quiz button, then card 1 of the map at the snap point.
const std::string kToLevel1 =
    "wait 600\n"
    "tap 160 190\n"
    "wait 400\n"
    "tap 160 240\n";
// The slide into the level and its countdown.
const std::string kToTheFirstQuestion = "wait 4300\n";
constexpr int kRightAnswersToWin = 7;  // 700 beats level 1's time-out mark of 600

// Runs the binary on `script` in `dir`, whose documents folder stays from run to run.
HeadlessRun runIn(const std::filesystem::path& dir, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    HeadlessRun run;
    run.dir = dir;
    const int status = std::system(
        binaryCommand(dir, "--headless --script script.txt --trace trace.jsonl --documents docs " + kPhone).c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    run.stderrText = text.str();
    return run;
}

// Where the button that names the picture shown is: the pictures are named
// after their words ("teddy_bear.png" shows a teddy bear).
std::optional<std::pair<float, float>> rightButton(const nlohmann::json& tree) {
    const auto* picture = findId(tree, "question_picture");
    if (!picture) return std::nullopt;
    auto word = std::filesystem::path((*picture)["image"].get<std::string>()).stem().string();
    std::replace(word.begin(), word.end(), '_', ' ');
    for (const char* id : {"c1", "c2", "c3"}) {
        const auto* label = findId(tree, std::string(id) + "_label");
        if (label && (*label)["text"] == word) {
            const auto& button = *findId(tree, id);
            return std::make_pair(button["cx"].get<float>(), button["cy"].get<float>());
        }
    }
    return std::nullopt;
}

std::vector<std::string> scenes(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : trace)
        if (e["ev"] == "scene") names.push_back(e["name"]);
    return names;
}

}  // namespace

TEST(QuizEndToEnd, Level1WonFromLaunchOpensLevel2NowAndOnTheMapOfTheNextLaunch) {
    const auto dir = freshRunFolder();
    std::string script = kToLevel1 + kToTheFirstQuestion;
    for (int answered = 0; answered < kRightAnswersToWin; ++answered) {
        std::filesystem::remove_all(dir / "docs");
        const auto run = runIn(dir, script + "dump question.json\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const auto tapAt = rightButton(run.json("question.json"));
        ASSERT_TRUE(tapAt) << "question " << answered + 1 << " shows a picture and its word";
        std::ostringstream answer;
        answer << "tap " << tapAt->first << ' ' << tapAt->second << "\nwait 2100\n";
        script += answer.str();
    }

    std::filesystem::remove_all(dir / "docs");
    const auto won = runIn(dir, script + "dump won.json\nwait 25000\n");
    ASSERT_EQ(won.exitCode, 0) << won.stderrText;
    EXPECT_EQ((*findId(won.json("won.json"), "score_text"))["text"], "700");
    const std::vector<std::string> played = {"scr_main", "scene_wordpower", "level_1", "level_2"};
    EXPECT_EQ(scenes(won.trace()), played);
    // Every picture and sound of the levels was shipped and loaded.
    bool inLevels = false;
    for (const auto& e : won.trace()) {
        inLevels = inLevels || (e["ev"] == "scene" && e["name"] == "level_1");
        if (inLevels && e["ev"] == "log") ADD_FAILURE() << e["text"];
    }
    const auto levels = won.json("docs/levels.json");
    EXPECT_EQ(levels[0]["score"], 700);
    EXPECT_EQ(levels[1]["complete"], true);

    // The same documents: card 2, dragged to the middle, is bright and enters level 2.
    const auto again = runIn(dir,
                             "wait 600\ntap 160 190\nwait 400\ndrag 200 240 40 240 300\nwait 300\n"
                             "dump map.json\ntap 160 240\nwait 300\n");
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_FLOAT_EQ((*findId(again.json("map.json"), "card_2"))["cx"].get<float>(), 160);
    EXPECT_FLOAT_EQ((*findId(again.json("map.json"), "card_2"))["alpha"].get<float>(), 1);
    const std::vector<std::string> reopened = {"scr_main", "scene_wordpower", "level_2"};
    EXPECT_EQ(scenes(again.trace()), reopened);
}
