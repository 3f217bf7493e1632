// The operator's subcommands against a real SQLite store in a temporary
// file: what each does to the store, what it prints, and its exit code.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "server/admin/admin.h"
#include "server/store/store.h"

using namespace ranking;

namespace {

// The real store, with the seeded batches written down and, when asked, a
// database that fails.
class Watched : public Store {
public:
    explicit Watched(Store& real) : real_(real) {}

    std::vector<size_t> batchSizes;
    std::vector<SeededPlayer> seeded;
    bool failing = false;

    PlayerId addPlayer(const Profile& p, const std::string& os, const std::string& hash) override {
        return check().addPlayer(p, os, hash);
    }
    std::optional<std::string> tokenHash(PlayerId id) override { return check().tokenHash(id); }
    bool saveProfile(PlayerId id, const Profile& p, int withPhoto) override {
        return check().saveProfile(id, p, withPhoto);
    }
    bool reportTotals(PlayerId id, int64_t total, int64_t level) override {
        return check().reportTotals(id, total, level);
    }
    std::optional<StoredPlayer> player(PlayerId id) override { return check().player(id); }
    bool deletePlayer(PlayerId id) override { return check().deletePlayer(id); }
    void seedPlayers(const std::vector<SeededPlayer>& players) override {
        batchSizes.push_back(players.size());
        seeded.insert(seeded.end(), players.begin(), players.end());
        check().seedPlayers(players);
    }
    bool storePhoto(PlayerId id, const std::string& jpeg, bool approved) override {
        return check().storePhoto(id, jpeg, approved);
    }
    std::optional<std::string> servedPhoto(PlayerId id) override { return check().servedPhoto(id); }
    std::vector<PendingPhoto> pendingPhotos() override { return check().pendingPhotos(); }
    bool approvePhoto(PlayerId id) override { return check().approvePhoto(id); }
    bool rejectPhoto(PlayerId id) override { return check().rejectPhoto(id); }
    std::vector<RankedPlayer> list(const ListQuery& q) override { return check().list(q); }
    std::optional<int64_t> position(PlayerId id, AgeGroup group) override { return check().position(id, group); }
    int64_t changeCount() override { return check().changeCount(); }

private:
    Store& check() {
        if (failing) throw StoreError("disk I/O error");
        return real_;
    }
    Store& real_;
};

struct Outcome {
    int code = -1;
    std::string out, err;
};

class Admin : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("pebbleward-admin-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        open();
    }
    void TearDown() override {
        watched_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    void open() {
        std::string error;
        store_ = openStore("sqlite:" + dbPath(), error);
        ASSERT_TRUE(store_) << error;
        watched_ = std::make_unique<Watched>(*store_);
    }
    void close() {
        watched_.reset();
        store_.reset();
    }
    std::string dbPath() const { return (folder_ / "ranking.db").string(); }

    Outcome run(std::vector<std::string> args) {
        std::ostringstream out, err;
        Outcome r;
        r.code = runAdmin(args, *watched_, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    PlayerId addPlayer(const std::string& name, int age = 8) {
        return store_->addPlayer(Profile{name, "NZ", age, "F"}, "ANDROID", "hash-of-" + name);
    }

    // Every byte the database keeps on disk, the journal's included.
    std::string bytesOnDisk() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::ifstream file(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(file), {});
        }
        return all;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Watched> watched_;
};

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

const std::string kPhotoA = "\xFF\xD8 photo of A \xFF\xD9";
const std::string kPhotoB = "\xFF\xD8 photo of B \xFF\xD9";

TEST_F(Admin, RefusesMalformedWordsWithOneLineAndExitCode2ChangingNothing) {
    PlayerId id = addPlayer("Ana");
    ASSERT_TRUE(store_->storePhoto(id, kPhotoA, false));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"Seed", "--players", "5"},
        {"seed"},
        {"seed", "--players"},
        {"seed", "--players", "0"},
        {"seed", "--players", "-5"},
        {"seed", "--players", "+5"},
        {"seed", "--players", "ten"},
        {"seed", "--players", "1e6"},
        {"seed", "--players", "100000001"},
        {"seed", "--players", "99999999999999999999999"},
        {"seed", "--count", "5"},
        {"seed", "--players", "5", "--players", "6"},
        {"moderate"},
        {"moderate", "approve"},
        {"moderate", "approve", "one"},
        {"moderate", "reject", std::to_string(id) + "abc"},
        {"moderate", "reject", " " + std::to_string(id)},
        {"moderate", "wipe", std::to_string(id)},
        {"moderate", "list", "all"},
        {"delete"},
        {"delete", ""},
        {"delete", "0"},
        {"delete", std::to_string(id), std::to_string(id)},
        {"delete", "1; DROP TABLE players"},
    };
    for (const auto& args : cases) {
        std::string words;
        for (const auto& w : args) words += "[" + w + "]";
        SCOPED_TRACE(words);
        Outcome r = run(args);
        EXPECT_EQ(r.code, kAdminUsage);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_TRUE(watched_->seeded.empty());
    EXPECT_TRUE(store_->player(id));
    EXPECT_EQ(store_->pendingPhotos().size(), 1u);
}

TEST_F(Admin, SaysWhenThereIsNothingToActOnWithExitCode1) {
    PlayerId served = addPlayer("Ben");
    ASSERT_TRUE(store_->storePhoto(served, kPhotoA, true));
    PlayerId without = addPlayer("Cai");
    const std::string absent = std::to_string(without + 1000);
    const std::vector<std::vector<std::string>> cases = {
        {"delete", absent},
        {"moderate", "approve", absent},
        {"moderate", "reject", absent},
        {"moderate", "approve", std::to_string(without)},  // a player without a photo
        {"moderate", "reject", std::to_string(without)},
        {"moderate", "approve", std::to_string(served)},  // approved already: nothing pending
        {"moderate", "reject", std::to_string(served)},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1] + (args.size() > 2 ? " " + args[2] : ""));
        Outcome r = run(args);
        EXPECT_EQ(r.code, kAdminNotFound);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find(args.back()), std::string::npos) << "names the id: " << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(store_->servedPhoto(served), kPhotoA);
    EXPECT_TRUE(store_->player(without));
}

TEST_F(Admin, ReportsAFailingDatabaseWithExitCode3) {
    PlayerId id = addPlayer("Dev");
    watched_->failing = true;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"delete", std::to_string(id)}, {"moderate", "list"}, {"seed", "--players", "10"}}) {
        SCOPED_TRACE(args[0]);
        Outcome r = run(args);
        EXPECT_EQ(r.code, kAdminStoreFailed);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("disk I/O error"), std::string::npos) << r.err;
    }
}

TEST_F(Admin, ModerationListsPendingPhotosThenServesTheApprovedAndDeletesTheRejected) {
    PlayerId a = addPlayer("Eli"), b = addPlayer("Fay"), c = addPlayer("Gus"), d = addPlayer("Hal");
    ASSERT_TRUE(store_->storePhoto(a, kPhotoA, false));
    ASSERT_TRUE(store_->storePhoto(b, kPhotoB, false));
    ASSERT_TRUE(store_->storePhoto(c, kPhotoA, true));  // uploaded with moderation off
    (void)d;                                            // no photo at all

    Outcome listed = run({"moderate", "list"});
    EXPECT_EQ(listed.code, kAdminOk);
    EXPECT_EQ(listed.err, "");
    std::istringstream lines(listed.out);
    std::set<PlayerId> ids;
    std::regex line(R"((\d+) (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ))");
    auto now = std::chrono::system_clock::now();
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        ids.insert(std::stoll(m[1]));
        // The upload time, to the minute, as UTC.
        std::tm tm{};
        std::istringstream(m[2].str()) >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
        auto uploaded = std::chrono::system_clock::from_time_t(timegm(&tm));
        EXPECT_LT(std::chrono::abs(now - uploaded), std::chrono::minutes(1)) << text;
    }
    EXPECT_EQ(ids, (std::set<PlayerId>{a, b}));

    Outcome approved = run({"moderate", "approve", std::to_string(a)});
    EXPECT_EQ(approved.code, kAdminOk);
    EXPECT_TRUE(oneLine(approved.out));
    EXPECT_EQ(store_->servedPhoto(a), kPhotoA);

    Outcome rejected = run({"moderate", "reject", std::to_string(b)});
    EXPECT_EQ(rejected.code, kAdminOk);
    EXPECT_TRUE(oneLine(rejected.out));
    EXPECT_EQ(store_->servedPhoto(b), std::nullopt);
    EXPECT_TRUE(store_->player(b)) << "only the photo goes";

    EXPECT_EQ(run({"moderate", "list"}).out, "");
    EXPECT_EQ(run({"moderate", "reject", std::to_string(b)}).code, kAdminNotFound);
    EXPECT_EQ(store_->servedPhoto(c), kPhotoA);
}

TEST_F(Admin, DeleteRemovesThePlayerAndItsPhotoEvenFromTheFile) {
    const std::string name = "Quentinaxolotl";
    const std::string photo = "\xFF\xD8 unmistakable-photo-bytes \xFF\xD9";
    PlayerId gone = addPlayer(name, 5);
    PlayerId kept = addPlayer("Ivy", 5);
    ASSERT_TRUE(store_->reportTotals(gone, 900, 3));
    ASSERT_TRUE(store_->reportTotals(kept, 400, 2));
    ASSERT_TRUE(store_->storePhoto(gone, photo, true));
    close();
    ASSERT_NE(bytesOnDisk().find(name), std::string::npos) << "the scan below would see nothing";
    open();

    Outcome r = run({"delete", std::to_string(gone)});
    EXPECT_EQ(r.code, kAdminOk);
    EXPECT_TRUE(oneLine(r.out));
    EXPECT_EQ(store_->player(gone), std::nullopt);
    EXPECT_EQ(store_->tokenHash(gone), std::nullopt);
    EXPECT_EQ(store_->servedPhoto(gone), std::nullopt);
    EXPECT_EQ(store_->position(gone, AgeGroup::Under7), std::nullopt);
    std::vector<RankedPlayer> all = store_->list(ListQuery{});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, kept);
    EXPECT_EQ(store_->position(kept, AgeGroup::Under7), 1);

    EXPECT_EQ(run({"delete", std::to_string(gone)}).code, kAdminNotFound);

    // Completely: not left behind in free pages or the journal either.
    close();
    std::string disk = bytesOnDisk();
    EXPECT_EQ(disk.find(name), std::string::npos);
    EXPECT_EQ(disk.find("unmistakable-photo-bytes"), std::string::npos);
}

TEST_F(Admin, SeedAddsMadeUpPlayersOfEveryKindInBoundedBatches) {
    std::ifstream isoFile(PEBBLEWARD_ISO_3166_JSON);
    std::set<std::string> isoCodes;
    nlohmann::json iso = nlohmann::json::parse(isoFile);
    for (const auto& entry : iso["3166-1"]) isoCodes.insert(entry["alpha_2"].get<std::string>());

    const int count = 25'001;  // more than two batches
    Outcome r = run({"seed", "--players", std::to_string(count)});
    ASSERT_EQ(r.code, kAdminOk) << r.err;
    EXPECT_EQ(r.out.rfind("seeded 25001 players", 0), 0u) << r.out;
    EXPECT_TRUE(oneLine(r.out));

    ASSERT_EQ(watched_->seeded.size(), static_cast<size_t>(count));
    EXPECT_GE(watched_->batchSizes.size(), 3u);
    for (size_t size : watched_->batchSizes) EXPECT_LE(size, 10'000u);

    std::set<std::string> names, countries, ages, oses;
    bool chineseName = false;
    for (const SeededPlayer& p : watched_->seeded) {
        const Profile& profile = p.profile;
        ASSERT_FALSE(profile.playername.empty());
        // At most 24 characters: count those that don't continue a UTF-8 sequence.
        size_t characters = std::count_if(profile.playername.begin(), profile.playername.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        ASSERT_LE(characters, 24u) << profile.playername;
        chineseName = chineseName || static_cast<unsigned char>(profile.playername[0]) >= 0x80;
        ASSERT_TRUE(isoCodes.count(profile.country)) << profile.country;
        ASSERT_GE(profile.age, 3);
        ASSERT_LE(profile.age, 15);
        ASSERT_TRUE(profile.gender == "M" || profile.gender == "F") << profile.gender;
        ASSERT_TRUE(p.os == "ANDROID" || p.os == "IOS") << p.os;
        ASSERT_GE(p.totalScore, 0);
        ASSERT_EQ(p.totalScore % 50, 0);
        ASSERT_GE(p.levelReached, 1);
        ASSERT_LE(p.levelReached, 9);
        names.insert(profile.playername), countries.insert(profile.country);
        ages.insert(std::to_string(profile.age));
    }
    // Made up, yet varied: the lists of a demo look like a real crowd.
    EXPECT_GT(names.size(), 1000u);
    EXPECT_GT(countries.size(), 200u);
    EXPECT_EQ(ages.size(), 13u);
    EXPECT_TRUE(chineseName);

    // In the store: the lists and the age groups hold them, best first.
    std::vector<RankedPlayer> top = store_->list(ListQuery{});
    ASSERT_EQ(top.size(), 100u);
    int64_t best = 0;
    for (const SeededPlayer& p : watched_->seeded) best = std::max(best, p.totalScore);
    EXPECT_EQ(top[0].totalScore, best);
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(), [](const RankedPlayer& x, const RankedPlayer& y) {
        return x.totalScore > y.totalScore;
    }));
    EXPECT_EQ(store_->position(top[0].id, ageGroupOf(top[0].profile.age)).value_or(0), 1);
    EXPECT_EQ(top[0].photoServed, false);
}

TEST_F(Admin, SeedingIsRepeatable) {
    // The same players each time, so benchmarks on two databases compare.
    ASSERT_EQ(run({"seed", "--players", "300"}).code, kAdminOk);
    std::vector<SeededPlayer> first = watched_->seeded;
    watched_->seeded.clear();
    ASSERT_EQ(run({"seed", "--players", "300"}).code, kAdminOk);
    ASSERT_EQ(watched_->seeded.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const SeededPlayer &x = first[i], &y = watched_->seeded[i];
        ASSERT_EQ(x.profile.playername, y.profile.playername) << i;
        ASSERT_EQ(x.profile.country, y.profile.country) << i;
        ASSERT_EQ(x.totalScore, y.totalScore) << i;
    }
}

}  // namespace
