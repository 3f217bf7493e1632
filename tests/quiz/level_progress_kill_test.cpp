// A kill at any moment of a win's save leaves "levels.json" as the table it
// replaced or the one it wrote, never a damaged one: a child process saves
// win after win through the app's own store while this one kills it at
// random moments, round after round, and reads the file after every kill.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "headless_runtime.h"
#include "quiz/level_progress.h"
#include "shell/app.h"

using namespace pebbleward;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Bounds in count and in time, whichever comes first.
constexpr int kRounds = 200;
constexpr auto kRoundsBudget = std::chrono::seconds(20);
// Longer than a few saves here, so kills land anywhere in them.
constexpr int kMaxKillDelayUs = 6000;
// A child that is never killed stops by itself.
constexpr auto kChildLifetime = std::chrono::seconds(5);
constexpr int kChildExitFailed = 3;
// The app's level_total: the level after the last one is never unlocked.
constexpr int kLevelTotal = 10;

// Save k wins level 1 + (k - 1) % 9 with score k, so a table's greatest score
// names the save that wrote it, and every save changes the table.
int levelOfSave(int save) {
    return 1 + (save - 1) % kLevelCount;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int greatestScore(const json& level) {
    int greatest = 0;
    for (const auto& record : level) greatest = std::max(greatest, record.value("score", 0));
    return greatest;
}

// Gone at the end of the test, however it ends.
struct ScratchFolder {
    fs::path path;
    ~ScratchFolder() { fs::remove_all(path); }
};

// Temporaries a killed save left beside the file: the kill came between
// creating the temporary and renaming it. Removed once counted.
int takeLeftTemporaries(const fs::path& documents) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(documents))
        if (entry.path().filename().string().starts_with(std::string(kLevelsFile) + ".partial-")) {
            fs::remove(entry.path());
            ++found;
        }
    return found;
}

// The child: the app's store on `documents`, loaded as a launch loads it,
// then saves from `firstSave` on until it is killed. Says so on `saidSaved` once
// its first save is done, so every round saves and the kill lands among the
// saves after it, however long a save takes on this disk.
[[noreturn]] void saveUntilKilled(const fs::path& documents, int firstSave, int saidSaved) {
    try {
        // A kill leaves no time to take a temporary folder away: it is the scratch folder's.
        auto rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "320x480",
                                      {{"documents", documents.string()}, {"temporary", (documents / "tmp").string()}});
        App app{*rt};
        app.level_total = kLevelTotal;
        loadLevels(app);
        const auto end = Clock::now() + kChildLifetime;
        for (int save = firstSave; Clock::now() < end; ++save) {
            app.select_level = levelOfSave(save);
            save_score_data(app, save);
            if (save == firstSave && ::write(saidSaved, "s", 1) != 1) ::_exit(kChildExitFailed);
        }
        ::_exit(0);
    } catch (...) {
        ::_exit(kChildExitFailed);
    }
}

// Whether the child said within a few seconds that it has saved.
bool childSaved(int saidSaved) {
    pollfd wait{.fd = saidSaved, .events = POLLIN};
    char byte = 0;
    return ::poll(&wait, 1, 10000) == 1 && ::read(saidSaved, &byte, 1) == 1;
}

TEST(LevelProgressKill, AKillDuringAWinsSaveLeavesTheOldOrTheNewTable) {
    const ScratchFolder scratch{fs::temp_directory_path() / ("pw-kill-docs-" + std::to_string(::getpid()))};
    const fs::path& documents = scratch.path;
    fs::remove_all(documents);
    const json shipped = json::parse(readFile(fs::path(PEBBLEWARD_ASSETS_DIR) / kLevelsFile));
    ASSERT_EQ(greatestScore(shipped), 0) << "save numbers start above the shipped scores";

    // The table after `saved` saves, replayed with the store's own rule.
    json expected = shipped;
    int saved = 0;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killDelayUs(0, kMaxKillDelayUs);
    int rounds = 0, killsInsideASave = 0;
    for (const auto end = Clock::now() + kRoundsBudget; rounds < kRounds && Clock::now() < end; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds + 1) + ", after save " + std::to_string(saved));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(documents, saved + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        const bool childHasSaved = childSaved(pipeEnds[0]);
        ::close(pipeEnds[0]);
        if (childHasSaved) std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(childHasSaved) << "the child did not save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed, status " << status;

        const json found = json::parse(readFile(documents / kLevelsFile), nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(found.is_discarded()) << "levels.json is damaged";
        const int writtenBy = greatestScore(found);
        ASSERT_GT(writtenBy, saved) << "the round's first save, done before the kill, is lost";
        for (; saved < writtenBy; ++saved) recordWin(expected, levelOfSave(saved + 1), saved + 1, kLevelTotal);
        ASSERT_EQ(found, expected) << "not the table that save " << writtenBy << " wrote";
        killsInsideASave += takeLeftTemporaries(documents) > 0 ? 1 : 0;
    }
    RecordProperty("rounds", rounds);
    RecordProperty("saves", saved);
    RecordProperty("kills_inside_a_save", killsInsideASave);
    EXPECT_GT(killsInsideASave, 0) << "no kill came between writing a temporary and renaming it";
}

}  // namespace
