// The progress store: its rules on records, and loading and saving
// "levels.json" in a real documents folder.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "headless_runtime.h"
#include "quiz/level_progress.h"
#include "shell/app.h"

using namespace pebbleward;
using nlohmann::json;

namespace {

// The best score comes before the last one in the arguments: rec(true, 600, 450) is a level whose
// best is 600 and whose last game scored 450.
json rec(bool complete, int highscore = 0, int score = 0, int star = 0) {
    return {{"complete", complete}, {"highscore", highscore}, {"score", score}, {"star", star}};
}

// As shipped: nine records, level 1 unlocked.
json seedLevels() {
    // json::array makes the one-element list an array for certain; plain braces around a single
    // json value can be taken as a copy of that value.
    json levels = json::array({rec(true)});
    for (int i = 2; i <= 9; ++i) levels.push_back(rec(false));
    return levels;
}

// The seed with some records replaced (by level number) and more appended.
json levelsWith(std::initializer_list<std::pair<int, json>> records) {
    json levels = seedLevels();
    // Records apply in the order given, and a number past the end is appended wherever the end is
    // then. So new records must come in ascending order without a gap: 10 becomes the tenth, and
    // only then does 11 land in eleventh place.
    for (const auto& [number, record] : records) {
        if (static_cast<size_t>(number) > levels.size())
            levels.push_back(record);
        else
            levels[static_cast<size_t>(number - 1)] = record;
    }
    return levels;
}

// Adds a key that the rules do not use, so a test can tell a record that was kept from one that
// was rebuilt. The record is taken by value, so the caller's own stays as it was.
json noted(json record) {
    record["note"] = "kept";
    return record;
}

struct DecodeCase {
    const char* name;
    std::string text;
    std::optional<json> records;  // nullopt: the file counts as damaged
};

// Each case decodes a text against the seed and compares the whole result. In the second case
// record 1 has no "complete" and takes true from the seed's level 1, record 2 takes zeroes for its
// scores, and levels 3 to 9 are added from the seed.
TEST(LevelRules, DecodingFillsGapsFromTheSeedAndRefusesWhatIsNotLevelRecords) {
    // json compares numbers by value, so 900.0 equals 900 here: the case checks that a whole float
    // is accepted, not which number type comes back.
    json asFloat = seedLevels();
    asFloat[0]["highscore"] = 900.0;
    // The tenth record has no keys and the nine-record seed has none at its place, so its values
    // must come from the defaults.
    json withBlankTenth = seedLevels();
    withBlankTenth.push_back(json::object());

    const DecodeCase cases[] = {
        {"records come back as read, other keys too", levelsWith({{2, noted(rec(true, 800, 600))}}).dump(),
         levelsWith({{2, noted(rec(true, 800, 600))}})},
        {"a missing key comes from the seed's record at its place",
         R"([{"highscore": 500}, {"complete": true, "star": 2}])",
         levelsWith({{1, rec(true, 500)}, {2, rec(true, 0, 0, 2)}})},
        {"fewer than nine records get the rest from the seed",
         R"([{"complete": true, "highscore": 700, "score": 700}])", levelsWith({{1, rec(true, 700, 700)}})},
        {"an empty array is the seed", "[]", seedLevels()},
        {"a record beyond the seed gets false and zeroes", withBlankTenth.dump(), levelsWith({{10, rec(false)}})},
        {"a whole score written as a float", R"([{"complete": true, "highscore": 900.0}])", asFloat},
        {"not JSON", "levels", std::nullopt},
        {"cut off", R"([{"complete": true, "highscore")", std::nullopt},
        {"empty", "", std::nullopt},
        {"not an array", R"({"complete": true})", std::nullopt},
        {"a record that is not an object", R"([{"complete": true}, 7])", std::nullopt},
        {"complete that is not a boolean", R"([{"complete": 1}])", std::nullopt},
        {"a score that is text", R"([{"complete": true, "highscore": "900"}])", std::nullopt},
        {"a score no int holds", R"([{"complete": true, "score": 3e10}])", std::nullopt},
        {"a star that is null", R"([{"complete": true, "star": null}])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeLevels(c.text, seedLevels());
        // Compares two optionals: a refused text must give nullopt, and an accepted one must match
        // in every record, including those filled in.
        EXPECT_EQ(decoded, c.records);
    }
}

// Before and after are whole tables, so a win that touches any record but the expected ones fails
// the case.
struct WinCase {
    const char* name;
    json before;
    int level, score;
    json after;
};

// With the bound of 10 passed below, winning level 8 opens 9, as 9 is under 10, while winning
// level 9 leaves record 10 locked.
TEST(LevelRules, AWinKeepsTheBestScoreAndUnlocksTheNextLevelBelowTheBound) {
    // The scores, star and note are all set so that opening this level a second time, which would
    // zero them, shows up.
    const json unlockedFive = noted(rec(true, 900, 850, 3));
    // Locked but with scores of its own: if a win of level 9 reached past the bound, both the flag
    // and the scores would change.
    const json tenth = noted(rec(false, 40, 40, 1));
    const WinCase cases[] = {
        {"a higher score is the new best; the next level opens with zeroes",
         levelsWith({{1, rec(true, 600, 450)}, {2, rec(false, 300, 200, 4)}}), 1, 700,
         levelsWith({{1, rec(true, 700, 700)}, {2, rec(true)}})},
        {"an equal score keeps the best but is the last score", levelsWith({{1, rec(true, 600, 450)}, {2, rec(true)}}),
         1, 600, levelsWith({{1, rec(true, 600, 600)}, {2, rec(true)}})},
        {"a lower score keeps the best", levelsWith({{1, rec(true, 600, 450)}, {2, rec(true)}}), 1, 550,
         levelsWith({{1, rec(true, 600, 550)}, {2, rec(true)}})},
        {"an unlocked next level stays exactly as it was",
         levelsWith({{4, noted(rec(true, 100, 100))}, {5, unlockedFive}}), 4, 800,
         levelsWith({{4, noted(rec(true, 800, 800))}, {5, unlockedFive}})},
        {"level 8 opens level 9", levelsWith({{8, rec(true)}}), 8, 900,
         levelsWith({{8, rec(true, 900, 900)}, {9, rec(true)}})},
        {"level 9 opens nothing, a tenth record is left alone", levelsWith({{9, rec(true)}, {10, tenth}}), 9, 1200,
         levelsWith({{9, rec(true, 1200, 1200)}, {10, tenth}})},
        {"a level without a record changes nothing", seedLevels(), 12, 900, seedLevels()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // recordWin changes the table it is given, so it works on a copy and the case stays as
        // written.
        json level = c.before;
        recordWin(level, c.level, c.score, 10);
        EXPECT_EQ(level, c.after);
    }
}

struct TotalsCase {
    const char* name;
    json level;
    int total_score, level_reached;
};

// The sum takes in locked records too: 700 + 100 + 5 is 805 although record 11 is locked, while
// the level reached stays 10. Locked levels in between do not stop the search: with 1, 2 and 5
// unlocked the answer is 5.
TEST(LevelRules, TotalsSumEveryBestScoreAndNameTheLastUnlockedLevel) {
    const TotalsCase cases[] = {
        {"only level 1 unlocked", seedLevels(), 0, 1},
        {"no level unlocked", levelsWith({{1, rec(false)}}), 0, 0},
        {"the last unlocked record counts, gaps or not", levelsWith({{2, rec(true, 300)}, {5, rec(true, 200)}}), 500,
         5},
        {"records beyond the ninth count too",
         levelsWith({{9, rec(true, 700)}, {10, rec(true, 100)}, {11, rec(false, 5)}}), 805, 10},
        {"a sum no int holds stops at the largest", levelsWith({{1, rec(true, INT_MAX)}, {2, rec(true, INT_MAX)}}),
         INT_MAX, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto totals = levelTotals(c.level);
        EXPECT_EQ(totals.total_score, c.total_score);
        EXPECT_EQ(totals.level_reached, c.level_reached);
    }
}

// Gives each test its own runtime and app, with helpers that look at the real files and the trace.
// The app is built on the runtime, so rt has to be declared first: it is then created before app
// and destroyed after it.
class LevelStore : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    App app{*rt};

    std::filesystem::path documents() const { return rt->folders().root(engine::Folder::Documents); }
    // Reads in binary so that copies can be compared byte for byte. A file that cannot be opened
    // gives an empty string, not an error.
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string shipped() { return read(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / kLevelsFile); }
    void writeDocument(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the caller goes on to load it.
        std::ofstream(documents() / name, std::ios::binary) << text;
    }
    // Searches the whole trace since the runtime was made, so a test that loads more than once has
    // to compare counts from before and after.
    std::vector<std::string> logLines(const std::string& containing) const {
        std::vector<std::string> lines;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == "log" && e["text"].get<std::string>().find(containing) != std::string::npos)
                lines.push_back(e["text"]);
        return lines;
    }
};

TEST_F(LevelStore, FirstUseCopiesTheShippedFileAndLaterLoadsReadOnlyTheCopy) {
    loadLevels(app);
    EXPECT_EQ(read(documents() / kLevelsFile), shipped());
    EXPECT_EQ(app.level, json::parse(shipped()));

    // Level 2 is open only in this copy, so finding it unlocked after the second load proves that
    // the copy was read and not the shipped file.
    writeDocument(kLevelsFile, levelsWith({{2, rec(true, 0, 0)}}).dump());
    loadLevels(app);
    EXPECT_TRUE(isUnlocked(app.level, 2));
    EXPECT_EQ(read(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / kLevelsFile), shipped());
}

TEST_F(LevelStore, AWonGameRewritesTheWholeTable) {
    loadLevels(app);
    // save_score_data takes only the score; the level it belongs to is the one selected here.
    app.select_level = 1;
    save_score_data(app, 850);
    const json saved = json::parse(read(documents() / kLevelsFile));
    EXPECT_EQ(saved, app.level);
    EXPECT_EQ(saved, levelsWith({{1, rec(true, 850, 850)}, {2, rec(true)}}));

    // Loading again first makes the totals come from the saved file and not from the table still
    // in memory.
    loadLevels(app);
    computeTotals(app);
    EXPECT_EQ(app.total_score, 850);
    EXPECT_EQ(app.level_reached, 2);
}

// The texts are damaged in different ways: JSON that is cut off, JSON that is no array, and a
// record whose "complete" is text.
TEST_F(LevelStore, ADamagedCopyIsKeptAsideAndTheProgressStartsFromTheSeed) {
    for (const std::string damaged : {"[{\"complete\": tr", "{}", "[{\"complete\": \"yes\"}]"}) {
        SCOPED_TRACE(damaged);
        const size_t logged = logLines(kDamagedLevelsFile).size();
        // An earlier damaged copy already holds the name, so the new one has to replace it.
        writeDocument(kDamagedLevelsFile, "an older damaged copy");
        writeDocument(kLevelsFile, damaged);

        loadLevels(app);
        EXPECT_EQ(read(documents() / kDamagedLevelsFile), damaged);
        EXPECT_EQ(read(documents() / kLevelsFile), shipped());
        EXPECT_EQ(app.level, json::parse(shipped()));
        EXPECT_EQ(logLines(kDamagedLevelsFile).size(), logged + 1);
    }
}

TEST_F(LevelStore, ACopyThatCannotBeReadIsKeptAsideToo) {
    // A folder under the file's name cannot be read as a file. The folder inside it shows
    // afterwards that the whole thing was moved aside and not deleted.
    std::filesystem::create_directories(documents() / kLevelsFile / "inside");
    loadLevels(app);
    EXPECT_TRUE(std::filesystem::exists(documents() / kDamagedLevelsFile / "inside"));
    EXPECT_EQ(read(documents() / kLevelsFile), shipped());
    EXPECT_EQ(app.level, json::parse(shipped()));
    EXPECT_EQ(logLines(kDamagedLevelsFile).size(), 1u);
}

}  // namespace
