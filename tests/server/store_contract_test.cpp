// The storage contract, the same on both backends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <pqxx/pqxx>
#include <random>
#include <set>
#include <thread>

#include "store_fixture.h"

namespace ranking::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Kind = ListQuery::Kind;

// The limit is a parameter, so a test can ask for 0, 5 or 1000 rows; the other fields keep the
// defaults of ListQuery.
ListQuery allPlayers(int limit = 100) {
    return {.kind = Kind::All, .limit = limit};
}
// Sets no limit, so the query carries the default of ListQuery. The test of limits relies on that
// default giving 100 rows out of 105.
ListQuery ageGroup(AgeGroup group) {
    return {.kind = Kind::AgeGroup, .group = group};
}
// An empty code is a question of its own: it finds the players without a country, not those of
// every country.
ListQuery country(const std::string& code) {
    return {.kind = Kind::Country, .country = code};
}

// ---- players

TEST_P(StoreTest, APlayerIsKeptAsToldAndEachWriteReplacesItsPart) {
    // Age 0 is a real age and has to come back as 0, not as something missing.
    PlayerId id = store().addPlayer({"Mei", "TW", 0, "F"}, "IOS", "hash-1");
    std::optional<StoredPlayer> kept = store().player(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->profile.playername, "Mei");
    EXPECT_EQ(kept->profile.country, "TW");
    EXPECT_EQ(kept->profile.age, 0);
    EXPECT_EQ(kept->profile.gender, "F");
    EXPECT_EQ(kept->os, "IOS");
    // Registering says nothing about this field, so 2 is the value a new player starts with. After
    // that it changes through the last argument of saveProfile.
    EXPECT_EQ(kept->withPhoto, 2);
    EXPECT_EQ(kept->totalScore, 0);
    EXPECT_EQ(kept->levelReached, 0);
    EXPECT_FALSE(kept->photoServed);
    EXPECT_EQ(store().tokenHash(id), "hash-1");

    // The two writes cover separate parts of the player. After both, the profile and the totals
    // are new, while the os and the token hash are still those given at registration.
    ASSERT_TRUE(store().saveProfile(id, {"Mei Ling", "HK", 8, "F"}, 1));
    ASSERT_TRUE(store().reportTotals(id, 2400, 5));
    kept = store().player(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->profile.playername, "Mei Ling");
    EXPECT_EQ(kept->profile.country, "HK");
    EXPECT_EQ(kept->profile.age, 8);
    EXPECT_EQ(kept->withPhoto, 1);
    EXPECT_EQ(kept->totalScore, 2400);
    EXPECT_EQ(kept->levelReached, 5);
    EXPECT_EQ(kept->os, "IOS");
    EXPECT_EQ(store().tokenHash(id), "hash-1");
}

TEST_P(StoreTest, AnUnknownPlayerIsAnOrdinaryAnswer) {
    // One real player is kept beside the unknown one, so the list at the end can show that the
    // refused writes neither added a row nor removed one.
    PlayerId known = add("Ann", 6);
    PlayerId unknown = known + 1000;
    EXPECT_EQ(store().player(unknown), std::nullopt);
    EXPECT_EQ(store().tokenHash(unknown), std::nullopt);
    // Writes to an unknown id answer false and throw nothing; the reads answer with an empty
    // optional.
    EXPECT_FALSE(store().saveProfile(unknown, {"X", "US", 5, "M"}, 2));
    EXPECT_FALSE(store().reportTotals(unknown, 100, 1));
    EXPECT_FALSE(store().deletePlayer(unknown));
    EXPECT_FALSE(store().storePhoto(unknown, "jpeg", true));
    EXPECT_FALSE(store().approvePhoto(unknown));
    EXPECT_FALSE(store().rejectPhoto(unknown));
    EXPECT_EQ(store().servedPhoto(unknown), std::nullopt);
    EXPECT_EQ(store().position(unknown, AgeGroup::Under7), std::nullopt);
    EXPECT_THAT(ids(allPlayers()), ElementsAre(known));
}

TEST_P(StoreTest, DeletingAPlayerLeavesNothingOfItAndIdsAreNeverHandedOutAgain) {
    PlayerId keep = add("Ann", 5, "GB");
    PlayerId gone = add("Ben", 5, "GB");
    ASSERT_TRUE(store().reportTotals(gone, 900, 3));
    ASSERT_TRUE(store().reportTotals(keep, 500, 2));
    ASSERT_TRUE(store().storePhoto(gone, "served", true));
    // This photo waits for approval, so the check of pendingPhotos after the deletion shows that
    // the queue is emptied of the player too.
    ASSERT_TRUE(store().storePhoto(gone, "pending", false));
    // 900 stands before 500, so this player is second. Once the other is deleted the place has to
    // become 1, which shows that the count behind positions went down as well.
    ASSERT_EQ(store().position(keep, AgeGroup::Under7), 2);

    ASSERT_TRUE(store().deletePlayer(gone));
    EXPECT_EQ(store().player(gone), std::nullopt);
    EXPECT_EQ(store().tokenHash(gone), std::nullopt);
    EXPECT_EQ(store().servedPhoto(gone), std::nullopt);
    EXPECT_THAT(store().pendingPhotos(), IsEmpty());
    EXPECT_EQ(store().position(gone, AgeGroup::Under7), std::nullopt);
    EXPECT_THAT(ids(allPlayers()), ElementsAre(keep));
    EXPECT_THAT(ids(ageGroup(AgeGroup::Under7)), ElementsAre(keep));
    EXPECT_THAT(ids(country("GB")), ElementsAre(keep));
    EXPECT_EQ(store().position(keep, AgeGroup::Under7), 1);
    // A second deletion finds nothing and says so with false.
    EXPECT_FALSE(store().deletePlayer(gone));

    // The deleted player had the highest id so far. A backend that takes the highest id present
    // plus one would hand out the same id again here, and an old client could then be taken for
    // the new player.
    PlayerId next = add("Cat", 5);
    EXPECT_GT(next, gone);
}

// ---- the order of the lists

TEST_P(StoreTest, TiesGoToWhoReachedTheTotalFirst) {
    PlayerId a = add("A", 6), b = add("B", 6), c = add("C", 6), d = add("D", 6);
    // Registration order decides among those at 0 too.
    EXPECT_THAT(ids(allPlayers()), ElementsAre(a, b, c, d));

    // C reaches 500 before A does, so C stands first of the two although A registered earlier. B
    // leads with 800 and D stays last at 0.
    ASSERT_TRUE(store().reportTotals(c, 500, 1));
    ASSERT_TRUE(store().reportTotals(a, 500, 1));
    ASSERT_TRUE(store().reportTotals(b, 800, 2));
    EXPECT_THAT(ids(allPlayers()), ElementsAre(b, c, a, d));

    // Leaving a total and coming back is reaching it again: behind the others.
    ASSERT_TRUE(store().reportTotals(c, 600, 2));
    // C came back to 500 after A had got there, so the order is now B 800, A 500, C 500, D 0.
    ASSERT_TRUE(store().reportTotals(c, 500, 2));
    EXPECT_THAT(ids(allPlayers()), ElementsAre(b, a, c, d));
    // A lower total is a change like any other.
    ASSERT_TRUE(store().reportTotals(b, 100, 2));
    // At 100 B falls behind both players at 500 but stays ahead of D at 0.
    EXPECT_THAT(ids(allPlayers()), ElementsAre(a, c, b, d));
    // The same ties have to decide the positions, which may be counted in another way than the
    // lists are read.
    expectPositionsMatchLists();
}

TEST_P(StoreTest, TheSameTotalAgainKeepsItsPlace) {
    PlayerId a = add("A", 9), b = add("B", 9);
    ASSERT_TRUE(store().reportTotals(a, 700, 3));
    ASSERT_TRUE(store().reportTotals(b, 700, 3));
    ASSERT_TRUE(store().reportTotals(a, 700, 4));  // the level map reports on every visit
    EXPECT_THAT(ids(ageGroup(AgeGroup::From7To12)), ElementsAre(a, b));
    EXPECT_EQ(store().position(a, AgeGroup::From7To12), 1);
    // The total was the same but the level was not. A write that leaves the tie place alone must
    // still store the new level.
    EXPECT_EQ(store().player(a)->levelReached, 4);
}

TEST_P(StoreTest, AListHoldsAtMostItsLimitBestFirst) {
    std::vector<SeededPlayer> many;
    // Totals run from 1000 to 1104, all different. The best 100 therefore end at 1005, and the
    // five players from 1000 to 1004 fall off the list.
    for (int i = 0; i < 105; ++i) many.push_back({{"P" + std::to_string(i), "US", 10, "M"}, "IOS", 1000 + i, 9});
    store().seedPlayers(many);

    std::vector<RankedPlayer> top = store().list(allPlayers());
    ASSERT_EQ(top.size(), 100u);
    EXPECT_EQ(top.front().totalScore, 1104);
    EXPECT_EQ(top.back().totalScore, 1005);
    // The comparison is strict and the other way round from the usual, so is_sorted passes when no
    // total is followed by a higher one.
    EXPECT_TRUE(std::is_sorted(top.begin(), top.end(),
                               [](const auto& x, const auto& y) { return x.totalScore > y.totalScore; }));
    EXPECT_EQ(store().list(allPlayers(5)).size(), 5u);
    // A limit of 0 means no rows; it must not be taken for "no limit".
    EXPECT_THAT(store().list(allPlayers(0)), IsEmpty());
    // All 105 players are aged 10 and from US, so the group list and the country list are cut at
    // 100 just as the full list is.
    EXPECT_EQ(store().list(ageGroup(AgeGroup::From7To12)).size(), 100u);
    EXPECT_EQ(store().list(country("US")).size(), 100u);
}

TEST_P(StoreTest, EachListHoldsItsOwnPlayers) {
    struct Who {
        const char* name;
        int age;
        const char* country;
        int64_t total;
    };
    // Ages sit on both sides of each group border: 6 and 7, 12 and 13, with 0 and 120 at the ends.
    // Totals all differ, so the expected orders don't depend on ties.
    const Who players[] = {
        {"baby", 0, "US", 10},       {"six", 6, "TW", 60}, {"seven", 7, "US", 70},   {"twelve", 12, "CN", 120},
        {"thirteen", 13, "US", 130}, {"old", 120, "", 5},  {"nocountry", 3, "", 30},
    };
    std::map<std::string, PlayerId> id;
    for (const Who& p : players) {
        id[p.name] = add(p.name, p.age, p.country);
        ASSERT_TRUE(store().reportTotals(id[p.name], p.total, 1));
    }
    struct Case {
        ListQuery query;
        std::vector<std::string> expected;
    };
    // Expected names are in list order. The US list runs 130, 70, 10 across all three age groups,
    // so a country list must not be narrowed by age. A country nobody has gives an empty list, not
    // an error.
    const Case cases[] = {
        {allPlayers(), {"thirteen", "twelve", "seven", "six", "nocountry", "baby", "old"}},
        {ageGroup(AgeGroup::Under7), {"six", "nocountry", "baby"}},
        {ageGroup(AgeGroup::From7To12), {"twelve", "seven"}},
        {ageGroup(AgeGroup::From13), {"thirteen", "old"}},
        {country("US"), {"thirteen", "seven", "baby"}},
        {country("TW"), {"six"}},
        {country(""), {"nocountry", "old"}},
        {country("FR"), {}},
    };
    // Names are turned into ids here because ids are known only once the players have been added.
    for (const Case& c : cases) {
        std::vector<PlayerId> expected;
        for (const std::string& name : c.expected) expected.push_back(id[name]);
        EXPECT_THAT(ids(c.query), ElementsAreArray(expected))
            << "kind " << static_cast<int>(c.query.kind) << " group " << static_cast<int>(c.query.group) << " country '"
            << c.query.country << "'";
    }

    // The order is checked above by id alone; this looks at the contents of a row. The gender M
    // comes from the fixture's add.
    std::vector<RankedPlayer> rows = store().list(country("TW"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].profile.playername, "six");
    EXPECT_EQ(rows[0].profile.country, "TW");
    EXPECT_EQ(rows[0].profile.age, 6);
    EXPECT_EQ(rows[0].profile.gender, "M");
    EXPECT_EQ(rows[0].totalScore, 60);
    EXPECT_FALSE(rows[0].photoServed);
}

// ---- positions

TEST_P(StoreTest, APositionIsThePlaceInTheGroupOfTheAskedPath) {
    PlayerId a = add("A", 4), b = add("B", 5), c = add("C", 10);
    ASSERT_TRUE(store().reportTotals(a, 300, 1));
    ASSERT_TRUE(store().reportTotals(b, 400, 1));
    ASSERT_TRUE(store().reportTotals(c, 900, 1));
    // B with 400 is first and A with 300 second. The 900 of C does not count, because at age 10 C
    // is in another group.
    EXPECT_EQ(store().position(b, AgeGroup::Under7), 1);
    EXPECT_EQ(store().position(a, AgeGroup::Under7), 2);
    EXPECT_EQ(store().position(c, AgeGroup::From7To12), 1);
    // Not in the group of the path: no place.
    EXPECT_EQ(store().position(c, AgeGroup::Under7), std::nullopt);
    EXPECT_EQ(store().position(a, AgeGroup::From13), std::nullopt);

    // A birthday moves the player, total and tie place with it, to the other group.
    ASSERT_TRUE(store().saveProfile(b, {"B", "US", 7, "M"}, 2));
    // At 7 B leaves the youngest group, so A moves up to first there. In the new group B's 400
    // comes second, behind the 900 of C.
    EXPECT_EQ(store().position(b, AgeGroup::Under7), std::nullopt);
    EXPECT_EQ(store().position(b, AgeGroup::From7To12), 2);
    EXPECT_EQ(store().position(a, AgeGroup::Under7), 1);
    ASSERT_TRUE(store().deletePlayer(c));
    // With C deleted, B moves from second to first without any write to B itself.
    EXPECT_EQ(store().position(b, AgeGroup::From7To12), 1);
    EXPECT_EQ(store().position(c, AgeGroup::From7To12), std::nullopt);
    expectPositionsMatchLists();
}

// The counts behind positions against a recount, through every level of both
// tries: many players at one total (hundreds of arrivals), totals on digit
// edges, the largest totals there are, moves between groups and deletions.
TEST_P(StoreTest, PositionsAgreeWithTheListsAfterManyWrites) {
    // The seed is fixed, so the same sequence of writes runs each time and a failure can be
    // repeated.
    std::mt19937_64 random(20240601);
    // Most of these lie at or next to a power of 16, where a hexadecimal digit rolls over: 15 and
    // 16, 255 and 256, 4095 and 4096. The last one has all 63 value bits set.
    const int64_t edges[] = {0,    1,    15,    16,      17,        255,       256,
                             4095, 4096, 65535, 1 << 20, 1LL << 40, 1LL << 60, std::numeric_limits<int64_t>::max()};
    auto someTotal = [&]() -> int64_t {
        switch (random() % 3) {
            case 0: return edges[random() % std::size(edges)];
            // Five totals only, 0 to 400, so that many players share each and their order of
            // arrival decides.
            case 1: return static_cast<int64_t>(random() % 5) * 100;  // crowded totals
            // The shift clears the top bit, so the result fits a signed 64-bit number and is never
            // negative.
            default: return static_cast<int64_t>(random() >> 1);
        }
    };
    // Ages 0 to 19 reach all three groups, so a saved profile often moves its player from one to
    // another.
    auto someAge = [&] { return static_cast<int>(random() % 20); };

    std::vector<PlayerId> players;
    for (int i = 0; i < 300; ++i) players.push_back(add("p" + std::to_string(i), someAge()));
    for (int step = 0; step < 900; ++step) {
        PlayerId who = players[random() % players.size()];
        // About one step in ten saves a profile, one in ten deletes a player, and the other eight
        // report totals.
        switch (random() % 10) {
            case 0: ASSERT_TRUE(store().saveProfile(who, {"moved", "US", someAge(), "F"}, 2)); break;
            case 1:
                // Each deleted player leaves the list and a new one takes the place. The list
                // stays at 300 ids that exist, which the ASSERT_TRUE of the other cases and the
                // modulo by its size both need.
                if (store().deletePlayer(who)) {
                    std::erase(players, who);
                    players.push_back(add("new" + std::to_string(step), someAge()));
                }
                break;
            default: ASSERT_TRUE(store().reportTotals(who, someTotal(), 1)); break;
        }
    }
    // The recount runs once, after all the writes: 300 players, each asked for in three groups,
    // come to 900 calls of position.
    expectPositionsMatchLists();
}

// ---- photos

TEST_P(StoreTest, APendingPhotoIsServedOnlyOnceApproved) {
    PlayerId id = add("Ann", 6);
    // The length has to be given because the bytes hold zeros; a string made from the bare literal
    // would end after three bytes. The 16 are 5 before the word, 8 for the word with its spaces,
    // and 3 after it.
    const std::string jpeg("\xFF\xD8\xFF\x00\x01 binary \x00\xFF\xD9", 16);
    ASSERT_TRUE(store().storePhoto(id, jpeg, false));
    EXPECT_EQ(store().servedPhoto(id), std::nullopt);
    // The list has its own flag for a served photo, and a waiting photo must not set it.
    EXPECT_FALSE(store().list(allPlayers())[0].photoServed);
    std::vector<PendingPhoto> pending = store().pendingPhotos();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, id);
    // The bound tells the unit: a present time in milliseconds since 1970 is above it, the same
    // time in seconds about a thousand times below.
    EXPECT_GT(pending[0].uploadedAtMs, 1'600'000'000'000);

    ASSERT_TRUE(store().approvePhoto(id));
    EXPECT_EQ(store().servedPhoto(id), jpeg);
    EXPECT_TRUE(store().list(allPlayers())[0].photoServed);
    EXPECT_TRUE(store().player(id)->photoServed);
    EXPECT_THAT(store().pendingPhotos(), IsEmpty());
    // Approving answers true only when a photo is waiting. A second call finds none, answers false
    // and leaves the served photo as it is.
    EXPECT_FALSE(store().approvePhoto(id));
    EXPECT_FALSE(store().rejectPhoto(id));  // rejecting takes only what waits
    EXPECT_EQ(store().servedPhoto(id), jpeg);
}

TEST_P(StoreTest, ARejectedPhotoIsGone) {
    PlayerId id = add("Ann", 6);
    ASSERT_TRUE(store().storePhoto(id, "first", false));
    ASSERT_TRUE(store().rejectPhoto(id));
    EXPECT_EQ(store().servedPhoto(id), std::nullopt);
    EXPECT_THAT(store().pendingPhotos(), IsEmpty());
    // The rejected photo left the queue, so neither a second rejection nor a late approval has
    // anything to work on.
    EXPECT_FALSE(store().rejectPhoto(id));
    EXPECT_FALSE(store().approvePhoto(id));
    EXPECT_FALSE(store().list(allPlayers())[0].photoServed);
}

TEST_P(StoreTest, ANewPhotoReplacesTheOldOneAndWaitsInItsTurn) {
    PlayerId first = add("Ann", 6), second = add("Ben", 6);
    ASSERT_TRUE(store().storePhoto(first, "old", true));  // moderation off
    EXPECT_EQ(store().servedPhoto(first), "old");
    EXPECT_TRUE(store().list(allPlayers())[0].photoServed);

    // Ben's photo goes in before Ann's new one although Ann registered first. Sorting the queue by
    // player would give the opposite order, so the check below really tests the upload time. With
    // equal times it would prove nothing, hence the pause.
    ASSERT_TRUE(store().storePhoto(second, "ben's", false));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // upload times are in milliseconds
    ASSERT_TRUE(store().storePhoto(first, "new", false));
    // The old photo is not served while the new one waits.
    EXPECT_EQ(store().servedPhoto(first), std::nullopt);
    EXPECT_FALSE(store().list(allPlayers())[0].photoServed);
    std::vector<PendingPhoto> pending = store().pendingPhotos();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, second);  // oldest first
    EXPECT_EQ(pending[1].id, first);

    ASSERT_TRUE(store().approvePhoto(first));
    EXPECT_EQ(store().servedPhoto(first), "new");
    // Stored with true, the photo is served at once and replaces the approved one without waiting.
    // The single photo still pending afterwards is Ben's.
    ASSERT_TRUE(store().storePhoto(first, "newer", true));
    EXPECT_EQ(store().servedPhoto(first), "newer");
    EXPECT_EQ(store().pendingPhotos().size(), 1u);
}

// ---- the schema and several writers

TEST_P(StoreTest, ReopeningFindsTheSameDataAtTheSameSchemaVersion) {
    // Packs two facts into one number: version 1 in a single row reads 1001, and a second such row
    // would make it 1002. Comparing the number at the end therefore catches a changed version and
    // an added row alike.
    const char* kVersion = "SELECT max(version) * 1000 + count(*) FROM schema_version";
    int64_t version = rawScalar(kVersion);
    EXPECT_GE(version, 1001);  // one row, at a version of 1 or more
    PlayerId a = add("A", 8);
    ASSERT_TRUE(store().reportTotals(a, 450, 2));
    PlayerId b = add("B", 8);
    // Closing the store first means that what the next one finds came from the database and not
    // from this object's memory.
    store_.reset();

    store_ = reopen();
    ASSERT_TRUE(store_);
    EXPECT_THAT(ids(allPlayers()), ElementsAre(a, b));
    // B never reported and stands at 0, behind A's 450. The count behind positions has to survive
    // the reopening too.
    EXPECT_EQ(store().position(b, AgeGroup::From7To12), 2);
    PlayerId c = add("C", 8);
    // Ids go on from where they were; a counter that began again on opening would fail here.
    EXPECT_GT(c, b);
    std::unique_ptr<Store> third = reopen();  // opening an up-to-date schema changes nothing
    ASSERT_TRUE(third);
    EXPECT_THAT(ids(allPlayers()), ElementsAre(a, b, c));
    EXPECT_EQ(rawScalar(kVersion), version);
}

TEST_P(StoreTest, ProcessesStartingAtOnceApplyTheSchemaOnce) {
    // The fixture's own database got its schema in SetUp, so this test needs an empty one that all
    // the openers find without a schema.
    const std::string url = freshUrl();
    constexpr int kOpeners = 6;
    std::vector<std::unique_ptr<Store>> stores(kOpeners);
    std::vector<std::string> errors(kOpeners);
    std::vector<std::thread> openers;
    for (int i = 0; i < kOpeners; ++i) {
        // Each thread writes only its own element of the two vectors, which have their full size
        // before the threads start, so no lock is needed.
        openers.emplace_back([&, i] { stores[i] = openStore(url, errors[i]); });
    }
    for (std::thread& t : openers) t.join();
    for (int i = 0; i < kOpeners; ++i) ASSERT_TRUE(stores[i]) << errors[i];
    // A schema applied twice would leave a second row here or fail one of the openers above.
    EXPECT_EQ(rawScalar("SELECT count(*) FROM schema_version", url), 1);
    // Written through the first store and read through the last, to show that all of them ended up
    // on one working database.
    PlayerId id = stores[0]->addPlayer({"A", "US", 5, "M"}, "IOS", "h");
    EXPECT_EQ(stores[kOpeners - 1]->position(id, AgeGroup::Under7), 1);
}

TEST_P(StoreTest, ASchemaNewerThanTheProgramIsRefused) {
    // The fixture's store is closed before the version is changed behind its back.
    store_.reset();
    rawExec("UPDATE schema_version SET version = version + 1");  // what a later program would leave
    std::string error;
    // A refusal is a null store with the reason in the error text, not an exception.
    EXPECT_EQ(openStore(url(), error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("newer"));
}

TEST_P(StoreTest, ConcurrentWritersGetDistinctIdsAndExactPositions) {
    // Two stores on one database stand for two server processes.
    std::unique_ptr<Store> other = reopen();
    ASSERT_TRUE(other);
    constexpr int kThreads = 8, kEach = 25;
    std::vector<std::vector<PlayerId>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Odd threads use the second store and even ones the first, so writes meet both inside
            // one store and between two.
            Store& s = t % 2 ? *other : store();
            for (int i = 0; i < kEach; ++i) {
                // Ages run from 0 to 14 and so touch all three groups. The position below is asked
                // with the same formula, because a player has a place only in the group of that
                // age.
                PlayerId id = s.addPlayer({"t" + std::to_string(t), "US", (t + i) % 15, "M"}, "IOS", "h");
                made[t].push_back(id);
                EXPECT_TRUE(s.reportTotals(id, (i % 4) * 100, 1));  // crowded totals: contended tie counts
                s.list(allPlayers());
                // Checks only that there is some place. Which one depends on what the other
                // threads have written by then, so exact places wait until all have finished.
                EXPECT_TRUE(s.position(id, ageGroupOf((t + i) % 15)));
            }
        });
    }
    for (std::thread& t : threads) t.join();

    std::set<PlayerId> distinct;
    for (const auto& ids : made) distinct.insert(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kEach));
    // The limit of 1000 is well above the 200 players made, so the list is not cut and its size is
    // the true count.
    EXPECT_EQ(store().list(allPlayers(1000)).size(), distinct.size());
    expectPositionsMatchLists();
}

TEST_P(StoreTest, ConcurrentReportsForTheSamePlayersLeaveExactPlaces) {
    // Few players and crowded totals: batches of writes hold one player
    // several times, moving it and bringing it back to where it was.
    std::vector<PlayerId> players;
    // Ages 4 to 8: three players fall in the youngest group and two in the next, so both groups
    // see contended writes.
    for (int i = 0; i < 5; ++i) players.push_back(add("p" + std::to_string(i), 4 + i));
    constexpr int kThreads = 8, kEach = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Totals are 0 to 500 in steps of 100. Thread 1, for example, starts with player 1
                // at 7 % 6 * 100 = 100. In all 480 reports fall on five players.
                EXPECT_TRUE(store().reportTotals(players[(t + i) % players.size()], (t * 7 + i) % 6 * 100, i));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    // Which report comes last for a player depends on the threads, so no total is expected here,
    // only that positions and lists agree.
    expectPositionsMatchLists();
}

// A write that the database itself refuses (here a trigger, standing for a
// constraint, a full quota, a bad value that got through): that write
// fails, and the writes that shared its transaction are kept all the same.
TEST_P(StoreTest, AWriteTheDatabaseRefusesFailsAloneAndTheWritesBesideItAreKept) {
    // Has to match the number written in both triggers. The ordinary totals never meet it: thread
    // 0 reports 0 to 29 and the others start at 1000 or more.
    constexpr int64_t kRefused = 666;
    if (GetParam() == Backend::Sqlite) {
        // In SQLite this ABORT undoes the one statement and leaves the transaction open.
        rawExec(
            "CREATE TRIGGER refuse_666 BEFORE UPDATE OF total_score ON players WHEN NEW.total_score = 666"
            " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        // In PostgreSQL an exception marks the whole transaction as failed until it is rolled
        // back, fully or to a savepoint. The writes beside the refused one are therefore at
        // greater risk here than in SQLite.
        rawExec(
            "CREATE FUNCTION refuse_666() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
            " IF NEW.total_score = 666 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
            " CREATE TRIGGER refuse_666 BEFORE UPDATE ON players FOR EACH ROW EXECUTE FUNCTION refuse_666()");
    }
    constexpr int kThreads = 8, kEach = 30;
    std::vector<PlayerId> players;
    for (int t = 0; t < kThreads; ++t) players.push_back(add("p" + std::to_string(t), 5));
    // Gives each of the three outcomes a word, so that a failed check names what happened. The
    // exception has to be caught here, as one that left a thread's function would end the whole
    // program.
    const auto report = [&](PlayerId id, int64_t total, int64_t level) -> std::string {
        try {
            return store().reportTotals(id, total, level) ? "kept" : "no such player";
        } catch (const StoreError&) {
            return "refused";
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Refuses 10 of each thread's 30 reports: i = 1, 4 and so on up to 28. Kept writes
                // stand on both sides of each refused one.
                if (i % 3 == 1) {
                    EXPECT_EQ(report(players[t], kRefused, i), "refused");
                } else {
                    EXPECT_EQ(report(players[t], 1000 * t + i, i), "kept");
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
        std::optional<StoredPlayer> kept = store().player(players[t]);
        ASSERT_TRUE(kept);
        // The last report has i = 29, and 29 % 3 is 2, so it is one of those kept: thread 2 ends
        // at 2029 with level 29. A new kEach must keep its last i out of the refused third.
        EXPECT_EQ(kept->totalScore, 1000 * t + kEach - 1);
        EXPECT_EQ(kept->levelReached, kEach - 1);
    }
    expectPositionsMatchLists();
}

TEST_P(StoreTest, EveryWriteOfAnyStoreOnTheDatabaseMovesTheChangeCounterAndReadsLeaveIt) {
    std::unique_ptr<Store> other = reopen();  // another process on the same database
    ASSERT_TRUE(other);
    PlayerId id = add("Ann", 6);
    struct Step {
        const char* what;
        std::function<void()> run;
        bool writes;
    };
    // The order matters: a photo must be stored before it can be approved or rejected, and the
    // deletion comes last because the steps before it need the player.
    const Step steps[] = {
        {"register",
         [&] {
             other->addPlayer({"Ben", "US", 5, "M"}, "IOS", "h");
         },
         true},
        {"save a profile",
         [&] {
             other->saveProfile(id, {"Ann", "GB", 8, "F"}, 1);
         },
         true},
        {"report totals", [&] { other->reportTotals(id, 300, 2); }, true},
        {"store a photo", [&] { other->storePhoto(id, "jpeg", false); }, true},
        {"approve it", [&] { other->approvePhoto(id); }, true},
        {"store another", [&] { other->storePhoto(id, "jpeg 2", false); }, true},
        {"reject it", [&] { other->rejectPhoto(id); }, true},
        {"seed",
         [&] {
             other->seedPlayers({{{"s", "US", 9, "F"}, "IOS", 10, 1}});
         },
         true},
        {"read",
         [&] {
             other->player(id);
             other->tokenHash(id);
             other->servedPhoto(id);
             other->pendingPhotos();
             other->list(allPlayers());
             // Ann was saved with age 8 above, so this group holds her and the read finds a real
             // place.
             other->position(id, AgeGroup::From7To12);
         },
         false},
        {"delete", [&] { other->deletePlayer(id); }, true},
    };
    for (const Step& step : steps) {
        // The counter is read through one store while the steps run through the other, so a count
        // kept only in the writing store would fail.
        const int64_t before = store().changeCount();
        step.run();
        if (step.writes) {
            // The counter has to grow, but by how much is left open.
            EXPECT_GT(store().changeCount(), before) << step.what;
        } else {
            EXPECT_EQ(store().changeCount(), before) << step.what;
        }
    }
}

// ---- unsafe text

TEST_P(StoreTest, SqlInEveryTextIsKeptVerbatim) {
    // Each text is awkward for a different way of passing it: quotes and comment marks, array and
    // COPY syntax of PostgreSQL with its \N for null, placeholders of several kinds, characters of
    // several bytes, and an empty text that must not turn into null.
    const std::string texts[] = {
        "'); DROP TABLE players; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM photos WHERE ('1'='1",
        "{\"a\",b}\\N\\\\ %_ $1 ?1 :x",
        "小明 🦄 Ünïcödé",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The same text goes into each text field, token hash included, so a field that is handled
        // differently shows up.
        PlayerId id = store().addPlayer({text, text, 5, text}, text, text);
        std::optional<StoredPlayer> kept = store().player(id);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->profile.playername, text);
        EXPECT_EQ(kept->profile.country, text);
        EXPECT_EQ(kept->profile.gender, text);
        EXPECT_EQ(kept->os, text);
        EXPECT_EQ(store().tokenHash(id), text);

        // Here the text is the value searched for, not one stored. A single row comes back because
        // the player of the round before was deleted.
        std::vector<RankedPlayer> rows = store().list(country(text));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].id, id);
        EXPECT_EQ(rows[0].profile.playername, text);

        ASSERT_TRUE(store().saveProfile(id, {text + "!", text, 5, text}, 1));
        EXPECT_EQ(store().player(id)->profile.playername, text + "!");
        ASSERT_TRUE(store().deletePlayer(id));
    }
    // The bulk path too.
    std::vector<SeededPlayer> seeded;
    // All totals are 10, so the tie order decides and the list must follow the order of seeding.
    // The comparison by index below depends on that.
    for (const std::string& text : texts) seeded.push_back({{text, text, 9, text}, text, 10, 1});
    store().seedPlayers(seeded);
    std::vector<RankedPlayer> rows = store().list(allPlayers());
    ASSERT_EQ(rows.size(), std::size(texts));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].profile.playername, texts[i]);
        EXPECT_EQ(rows[i].profile.country, texts[i]);
        EXPECT_EQ(store().player(rows[i].id)->os, texts[i]);
    }
}

// ---- seeding

TEST_P(StoreTest, SeededPlayersRankAsIfEachRegisteredAndReported) {
    PlayerId early = add("early", 5);
    ASSERT_TRUE(store().reportTotals(early, 300, 1));
    // s3 is 9 years old and so missing from the list checked below. The others at 300 have to line
    // up behind the early player, in the order given here.
    store().seedPlayers({
        {{"s1", "US", 5, "M"}, "IOS", 300, 2},
        {{"s2", "CN", 5, "F"}, "ANDROID", 500, 4},
        {{"s3", "US", 9, "M"}, "IOS", 300, 2},
        {{"s4", "US", 5, "M"}, "IOS", 300, 2},
    });
    // A second batch has to continue the order of arrival after the first, not start it again.
    store().seedPlayers({{{"s5", "US", 5, "M"}, "IOS", 300, 2}});
    PlayerId late = add("late", 5);
    ASSERT_TRUE(store().reportTotals(late, 300, 1));

    std::vector<std::string> names;
    for (const RankedPlayer& row : store().list(ageGroup(AgeGroup::Under7))) names.push_back(row.profile.playername);
    // s2 leads with 500. The other five share 300 and stand as they arrived: before the seeding,
    // first batch, second batch, after it.
    EXPECT_THAT(names, ElementsAre("s2", "early", "s1", "s4", "s5", "late"));
    std::vector<RankedPlayer> rows = store().list(country("CN"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store().tokenHash(rows[0].id), "");  // no request can write to it
    EXPECT_EQ(store().player(rows[0].id)->levelReached, 4);
    EXPECT_EQ(store().player(rows[0].id)->os, "ANDROID");
    // An empty batch is allowed and must leave the ranking intact.
    store().seedPlayers({});
    expectPositionsMatchLists();
}

// Runs each TEST_P above once per backend. Where no PostgreSQL can be had, the fixture skips that
// half, or fails it in CI.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

// ---- PostgreSQL alone: a restart or a fail-over cuts every connection of the pool

using PostgresStore = PostgresOnlyTest;

TEST_F(PostgresStore, CarriesOnWhenTheServerCutsItsConnections) {
    PlayerId id = store().addPlayer({"A", "US", 5, "M"}, "IOS", "h");
    std::vector<std::thread> readers;  // several connections in the pool
    for (int i = 0; i < 6; ++i) readers.emplace_back([&] { store().list(allPlayers()); });
    for (std::thread& t : readers) t.join();

    pqxx::connection admin(url());
    pqxx::nontransaction tx(admin);
    // The second argument makes the server wait up to 5000 milliseconds for each connection to
    // end, so they are gone before the store is used again. The condition on the pid spares the
    // connection that runs this statement.
    tx.exec(
        "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()");

    // The first call after the cut is a write. It has to succeed without the caller trying again,
    // and the reads after it have to see its result.
    EXPECT_TRUE(store().reportTotals(id, 100, 1));
    EXPECT_EQ(store().position(id, AgeGroup::Under7), 1);
    EXPECT_EQ(store().list(allPlayers()).size(), 1u);
}

// ---- opening

TEST(OpenStore, RefusesWhatNamesNoUsableDatabase) {
    struct Case {
        const char* url;
        const char* reasonMentions;
    };
    // The first four are refused for what the URL says: a wrong scheme, none at all, or no file to
    // keep data in. The last two are well formed but lead to a folder that doesn't exist and a
    // port where no server is expected.
    const Case cases[] = {
        {"mysql://localhost/ranking", "sqlite: or postgresql://"},
        {"ranking.db", "sqlite: or postgresql://"},
        {"sqlite:", "file path"},
        {"sqlite::memory:", "file path"},
        {"sqlite:/proc/no/such/place/ranking.db", "sqlite"},
        {"postgresql://nobody@127.0.0.1:1/none", "postgresql"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(openStore(c.url, error), nullptr) << c.url;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reasonMentions)) << c.url;
    }
}

}  // namespace
}  // namespace ranking::testing
