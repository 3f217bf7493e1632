/*
 * Runs the admin subcommands against a Store and returns a result code. runAdmin picks the handler
 * by the first word, and each handler checks its arguments before it touches the store, writing
 * results to `out` and complaints to `err`. A StoreError thrown below ends up in runAdmin as
 * kAdminStoreFailed, so the handlers themselves only deal with bad words and absent players or
 * photos. Seeding takes all its random values from one generator, which NameMaker shares.
 */
#include "server/admin/admin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <string_view>

namespace ranking {

// The handlers count their words exactly and know no --db, so the caller has to take that option
// out of `args` first.
const char* const kAdminUsageText =
    "  pebbleward-server seed --players N [--db URL]\n"
    "  pebbleward-server moderate list|approve ID|reject ID [--db URL]\n"
    "  pebbleward-server delete ID [--db URL]\n";

namespace {

// A typo of a few zeros should be refused, not run for a day.
constexpr int64_t kMostSeeded = 100'000'000;
// Big enough that a transaction's cost is spread thin, small enough to keep
// memory flat at any count.
constexpr size_t kSeedBatch = 10'000;
// Fixed, so two seeded databases rank the same and benchmarks repeat.
constexpr uint64_t kSeedRandom = 20260101;

// A whole number from 1 up, digits only (no sign, no spaces).
std::optional<int64_t> parseCount(const std::string& word) {
    // from_chars alone would accept a leading minus and stop quietly at the first other character;
    // this check refuses both beforehand.
    if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // A number too large for int64_t sets `ec`, and "0" passes the digit check but is refused
    // here. "007" is accepted as 7.
    if (ec != std::errc() || end != word.data() + word.size() || value < 1) return std::nullopt;
    return value;
}

std::string utcTime(int64_t unixMs) {
    // The division drops the milliseconds: 1999 becomes second 1, printed as 1970-01-01T00:00:01Z.
    std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Every alpha-2 code of Debian's iso-codes, so each seeded country has a
// name in the lists.
std::vector<std::string> countryCodes(std::string& error) {
    std::ifstream file(PEBBLEWARD_ISO_3166_JSON);
    // With exceptions off, a missing file or broken JSON gives a discarded value, so both end in
    // the one error below.
    nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> codes;
    if (!data.is_discarded() && data.contains("3166-1") && data["3166-1"].is_array()) {
        for (const auto& entry : data["3166-1"]) {
            // An entry without a text code is skipped, not treated as a failure.
            if (entry.contains("alpha_2") && entry["alpha_2"].is_string()) codes.push_back(entry["alpha_2"]);
        }
    }
    if (codes.empty()) error = std::string("can't read the country codes in ") + PEBBLEWARD_ISO_3166_JSON;
    return codes;
}

// Made-up names: Latin syllables, and a fifth in Chinese characters so the
// lists show both scripts. None is longer than the 24 characters a name may have.
class NameMaker {
public:
    // Keeps a reference, so each name advances the caller's generator, which has to outlive this
    // object.
    explicit NameMaker(std::mt19937_64& random) : random_(random) {}

    std::string next() {
        if (pick(5) == 0) {
            // One family character and one or two given ones, each a whole UTF-8 string, so no
            // character is ever split.
            std::string name(kFamily[pick(kFamily.size())]);
            int given = 1 + static_cast<int>(pick(2));
            for (int i = 0; i < given; ++i) name += kGiven[pick(kGiven.size())];
            return name;
        }
        std::string name;
        // Two or three syllables of at most three letters make nine letters at the longest.
        int syllables = 2 + static_cast<int>(pick(2));
        for (int i = 0; i < syllables; ++i) name += kSyllables[pick(kSyllables.size())];
        // Works because every syllable starts with a lower-case ASCII letter: "ka" and "lo" give
        // "Kalo".
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }

private:
    // `count` must be at least 1: at 0 the upper bound would wrap round to the largest size_t.
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

    static constexpr std::array<std::string_view, 24> kSyllables = {"ka", "lo", "mi",  "ta", "ren", "jo", "sa", "bel",
                                                                    "ni", "ko", "da",  "vi", "lu",  "an", "el", "mo",
                                                                    "ri", "zo", "fin", "ne", "pa",  "ty", "ma", "os"};
    static constexpr std::array<std::string_view, 10> kFamily = {"王", "李", "张", "刘", "陈",
                                                                 "杨", "黄", "林", "吴", "周"};
    static constexpr std::array<std::string_view, 12> kGiven = {"小", "明", "华", "丽", "伟", "芳",
                                                                "静", "杰", "婷", "宇", "欣", "涛"};
    std::mt19937_64& random_;
};

int seed(const std::vector<std::string>& args, Store& store, std::ostream& out, std::ostream& err) {
    if (args.size() != 3 || args[1] != "--players") {
        err << "seed: expected seed --players N\n";
        return kAdminUsage;
    }
    std::optional<int64_t> count = parseCount(args[2]);
    if (!count || *count > kMostSeeded) {
        err << "seed: the number of players must be a whole number from 1 to " << kMostSeeded << ", not \"" << args[2]
            << "\"\n";
        return kAdminUsage;
    }
    std::string error;
    std::vector<std::string> countries = countryCodes(error);
    if (countries.empty()) {
        err << "seed: " << error << "\n";
        // An unreadable country list shares the store's failure code, though the store has not
        // been touched yet.
        return kAdminStoreFailed;
    }

    auto started = std::chrono::steady_clock::now();
    std::mt19937_64 random(kSeedRandom);
    NameMaker names(random);
    auto between = [&random](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    std::vector<SeededPlayer> batch;
    batch.reserve(kSeedBatch);
    // The inner loop advances `done`, so 25,000 players go out as batches of 10,000, 10,000 and
    // 5,000.
    for (int64_t done = 0; done < *count;) {
        // Clearing keeps the reserved memory, so one allocation of the vector serves the whole
        // run.
        batch.clear();
        for (; batch.size() < kSeedBatch && done < *count; ++done) {
            SeededPlayer& p = batch.emplace_back();
            // The order of the draws is part of the result: adding, dropping or moving one changes
            // the players that follow, even with the same seed.
            p.profile.playername = names.next();
            // `between` includes both ends, hence the - 1; the list is known not to be empty here.
            p.profile.country = countries[between(0, static_cast<int64_t>(countries.size()) - 1)];
            p.profile.age = static_cast<int>(between(3, 15));
            p.profile.gender = between(0, 1) == 0 ? "M" : "F";
            p.os = between(0, 1) == 0 ? "ANDROID" : "IOS";
            // Drawn before the score, because it sets the score's ceiling: level 2 allows 50 * 120
            // = 6000 at most.
            p.levelReached = between(1, 9);
            // The quiz scores in steps of 50 (100 an answer, 50 a second
            // left), about 3000 a level at best: many ties, as in real lists.
            p.totalScore = 50 * between(0, p.levelReached * 60);
        }
        store.seedPlayers(batch);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "seeded " << *count << " players in " << std::fixed;
    // With std::fixed set, the precision counts decimals, so 12.34 seconds print as 12.3.
    out.precision(1);
    out << seconds << " s\n";
    return kAdminOk;
}

// The id word of `moderate approve ID`, `moderate reject ID` and `delete ID`.
std::optional<PlayerId> playerId(const std::string& command, const std::string& word, std::ostream& err) {
    // `command` serves only as the prefix of the complaint. An empty result means the complaint is
    // already written, so callers just return kAdminUsage.
    std::optional<int64_t> id = parseCount(word);
    if (!id) err << command << ": the player id must be a whole number from 1 up, not \"" << word << "\"\n";
    return id;
}

int moderate(const std::vector<std::string>& args, Store& store, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[1] == "list") {
        // With nothing pending this prints no line at all and still succeeds.
        for (const PendingPhoto& photo : store.pendingPhotos()) {
            out << photo.id << " " << utcTime(photo.uploadedAtMs) << "\n";
        }
        return kAdminOk;
    }
    if (args.size() == 3 && (args[1] == "approve" || args[1] == "reject")) {
        std::string command = "moderate " + args[1];
        std::optional<PlayerId> id = playerId(command, args[2], err);
        if (!id) return kAdminUsage;
        bool approving = args[1] == "approve";
        // Just one of the two store calls runs, and its false means that there was no pending
        // photo to act on.
        if (!(approving ? store.approvePhoto(*id) : store.rejectPhoto(*id))) {
            err << command << ": player " << *id << " has no pending photo\n";
            return kAdminNotFound;
        }
        out << (approving ? "approved the photo of player " : "rejected and deleted the photo of player ") << *id
            << "\n";
        return kAdminOk;
    }
    err << "moderate: expected moderate list, moderate approve ID or moderate reject ID\n";
    return kAdminUsage;
}

// Named differently from its command because `delete` is a C++ keyword.
int remove(const std::vector<std::string>& args, Store& store, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "delete: expected delete ID\n";
        return kAdminUsage;
    }
    std::optional<PlayerId> id = playerId("delete", args[1], err);
    if (!id) return kAdminUsage;
    if (!store.deletePlayer(*id)) {
        err << "delete: there is no player " << *id << "\n";
        return kAdminNotFound;
    }
    out << "deleted player " << *id << " and its photo\n";
    return kAdminOk;
}

}  // namespace

bool isAdminCommand(const std::string& word) {
    return word == "seed" || word == "moderate" || word == "delete";
}

int runAdmin(const std::vector<std::string>& args, Store& store, std::ostream& out, std::ostream& err) {
    // The empty test comes first, so args[0] is read only when it exists.
    if (args.empty() || !isAdminCommand(args[0])) {
        err << "unknown subcommand" << (args.empty() ? "" : " \"" + args[0] + "\"")
            << ": expected seed, moderate or delete\n";
        return kAdminUsage;
    }
    try {
        if (args[0] == "seed") return seed(args, store, out, err);
        if (args[0] == "moderate") return moderate(args, store, out, err);
        // Reached only for "delete", since isAdminCommand has refused every other word. A word
        // added there without its own branch here would delete a player.
        return remove(args, store, out, err);
    } catch (const StoreError& e) {
        // Only StoreError becomes a result code; any other exception passes on to the caller.
        err << args[0] << ": the database failed: " << e.what() << "\n";
        return kAdminStoreFailed;
    }
}

}  // namespace ranking
