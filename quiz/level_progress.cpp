/*
 * Keeps the saved progress of the levels as a JSON array and turns it into unlock states and
 * totals. Text from disk passes through decodeLevels, which rejects or completes it, so the rules
 * below mostly meet whole records; they still check each one, because they accept any JSON value.
 * loadLevels fills app.level and has to run before save_score_data and computeTotals, which work
 * on that same array. Level numbers count from 1 and array positions from 0, hence the repeated
 * "number - 1".
 */
#include "quiz/level_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using nlohmann::json;

const char* const kKeys[] = {"complete", "highscore", "score", "star"};
const char* const kNumberKeys[] = {"highscore", "score", "star"};

// Scores are whole numbers the app keeps in an int; anything outside that is not a score.
bool isScoreNumber(const json& value) {
    // The type is tested first because get<double>() throws on a value that is not a number. A
    // fraction such as 12.5 passes; levelTotals later cuts it to 12.
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    return std::isfinite(v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool hasKeysOfTheirTypes(const json& record) {
    if (!record.is_object()) return false;
    // A missing key is accepted here, since decodeLevels fills it in; only a key of the wrong type
    // condemns the file.
    if (const auto it = record.find("complete"); it != record.end() && !it->is_boolean()) return false;
    return std::all_of(std::begin(kNumberKeys), std::end(kNumberKeys), [&record](const char* key) {
        const auto it = record.find(key);
        return it == record.end() || isScoreNumber(*it);
    });
}

json lockedRecord() {
    return {{"complete", false}, {"highscore", 0}, {"score", 0}, {"star", 0}};
}

bool hasRecord(const json& level, int number) {
    return level.is_array() && number >= 1 && static_cast<size_t>(number) <= level.size() &&
           level[static_cast<size_t>(number - 1)].is_object();
}

// Kept for whoever looks into it, where the next won game would otherwise overwrite it.
void setAsideDamaged(App& app) {
    if (app.rt.folders().rename(engine::Folder::Documents, kLevelsFile, kDamagedLevelsFile))
        app.rt.trace().log(std::string(kLevelsFile) + " could not be read or decoded: kept as " + kDamagedLevelsFile +
                           ", the progress starts again from the shipped " + kLevelsFile);
}

}  // namespace

std::optional<json> decodeLevels(std::string_view text, const json& seed) {
    // With exceptions off, malformed text gives a discarded value, which is not an array, so the
    // one check below covers both broken JSON and valid JSON of another shape.
    auto records = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!records.is_array() || !std::all_of(records.begin(), records.end(), hasKeysOfTheirTypes)) return std::nullopt;
    for (size_t i = 0; i < records.size(); ++i) {
        json defaults = lockedRecord();
        // The seed's record is laid over the locked one, so a key that the seed lacks still has a
        // default.
        if (i < seed.size() && seed[i].is_object()) defaults.update(seed[i]);
        for (const char* key : kKeys)
            if (!records[i].contains(key)) records[i][key] = defaults[key];
    }
    // A file of 7 records with a seed of 9 gains records 8 and 9; records the file already has are
    // not replaced.
    for (size_t i = records.size(); i < std::min<size_t>(kLevelCount, seed.size()); ++i) records.push_back(seed[i]);
    return records;
}

void recordWin(json& level, int select_level, int finalScore, int level_total) {
    if (!hasRecord(level, select_level)) return;
    auto& record = level[static_cast<size_t>(select_level - 1)];
    const auto best = record.find("highscore");
    if (best == record.end() || !best->is_number() || finalScore > best->get<double>())
        record["highscore"] = finalScore;
    record["complete"] = true;
    record["score"] = finalScore;

    const int next = select_level + 1;
    // The bound is strict: with level_total 10, winning level 8 unlocks 9, but winning 9 unlocks
    // nothing. The isUnlocked test keeps a replay of an earlier level from zeroing scores already
    // earned in the next one.
    if (next < level_total && hasRecord(level, next) && !isUnlocked(level, next))
        level[static_cast<size_t>(next - 1)].update(
            json{{"complete", true}, {"star", 0}, {"score", 0}, {"highscore", 0}});
}

LevelTotals levelTotals(const json& level) {
    if (!level.is_array()) return {};
    int64_t sum = 0;  // more than an int can hold once enough records are near its limit
    int reached = 0;
    for (size_t i = 0; i < level.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        if (!hasRecord(level, number)) continue;
        if (const auto it = level[i].find("highscore"); it != level[i].end() && isScoreNumber(*it))
            sum += static_cast<int64_t>(it->get<double>());
        // Locked gaps don't matter: with records 1, 2 and 5 unlocked the result is 5.
        if (isUnlocked(level, number)) reached = number;
    }
    const auto clamped = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return {static_cast<int>(clamped), reached};
}

bool isUnlocked(const json& level, int number) {
    if (!hasRecord(level, number)) return false;
    const auto& record = level[static_cast<size_t>(number - 1)];
    const auto it = record.find("complete");
    // Comparing the JSON value itself, without converting it, makes a non-boolean count as locked
    // and throws nothing.
    return it != record.end() && *it == true;
}

void loadLevels(App& app) {
    auto& folders = app.rt.folders();
    // The shipped file goes through the same decoding, with an empty seed of its own; if that
    // fails, the seed is an empty array.
    const json seed = decodeLevels(jsonFile(folders, kLevelsFile).value_or(""), json::array()).value_or(json::array());
    setup_FILE(folders, kLevelsFile);
    const auto text = jsonFile(folders, kLevelsFile, engine::Folder::Documents);
    if (auto records = text ? decodeLevels(*text, seed) : std::nullopt) {
        app.level = std::move(*records);
        return;
    }
    // The rename comes before the second setup_FILE, so the damaged text has left its name by
    // then. If the rename fails, nothing is logged and the game still goes on from the seed in
    // memory.
    setAsideDamaged(app);
    setup_FILE(folders, kLevelsFile);
    app.level = seed;
}

void save_score_data(App& app, int finalScore) {
    recordWin(app.level, app.select_level, finalScore, app.level_total);
    save_jsonFile(app.rt.folders(), app.level, kLevelsFile, engine::Folder::Documents);
}

void computeTotals(App& app) {
    const auto totals = levelTotals(app.level);
    app.total_score = totals.total_score;
    app.level_reached = totals.level_reached;
}

}  // namespace pebbleward
