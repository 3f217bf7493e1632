#pragma once
// Everything the ranking service keeps, behind one interface with two
// backends: SQLite (one file, the embedded default) and PostgreSQL (shared by
// any number of server processes). The store is the only state that matters:
// a process may keep caches, but each is rebuilt from here.
//
// Values arrive validated (the api layer checks kinds and ranges); the store
// binds them into prepared statements and never builds SQL from text. Every
// write is committed before its call returns, and so before any answer
// tells of it. Calls may come from several threads at once; each backend
// says how it serialises them.
//
// Failures of the database itself (a lost connection, a full disk) throw
// StoreError; "no such player" is an ordinary result, never an exception.

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ranking {

using PlayerId = int64_t;

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a player tells about itself: the profile screen's fields.
struct Profile {
    std::string playername;  // UTF-8, at most 24 characters, no control characters
    std::string country;     // "" or two capital letters (ISO 3166 alpha-2)
    int age = 0;             // 0 to 120
    std::string gender;      // "M" or "F"
};

// The three age groups of the own-position paths and their lists: below 7,
// 7 to 12, 13 and above.
enum class AgeGroup { Under7, From7To12, From13 };
AgeGroup ageGroupOf(int age);

// One leaderboard.
struct ListQuery {
    enum class Kind { All, AgeGroup, Country } kind = Kind::All;
    AgeGroup group = AgeGroup::Under7;  // for Kind::AgeGroup
    std::string country;                // for Kind::Country
    int limit = 100;
    auto operator<=>(const ListQuery&) const = default;
};

// A leaderboard row, best first: by total_score, ties by who reached that
// total first.
struct RankedPlayer {
    PlayerId id = 0;
    Profile profile;
    int64_t totalScore = 0;
    // An approved photo is served (the lists' withphoto 1); otherwise 2.
    bool photoServed = false;
};

// One made-up player of `seed`, for benchmarks and demos only.
struct SeededPlayer {
    Profile profile;
    std::string os;  // "ANDROID" or "IOS"
    int64_t totalScore = 0;
    int64_t levelReached = 0;
};

// A player as kept, for the operator's tools and the tests.
struct StoredPlayer {
    Profile profile;
    std::string os;
    int withPhoto = 2;  // as the app last told it
    int64_t totalScore = 0;
    int64_t levelReached = 0;
    bool photoServed = false;
};

struct PendingPhoto {
    PlayerId id = 0;
    int64_t uploadedAtMs = 0;  // Unix time
};

class Store {
public:
    virtual ~Store() = default;

    // ---- players
    // A new player with the hash of its secret token; its id.
    virtual PlayerId addPlayer(const Profile& profile, const std::string& os, const std::string& tokenHash) = 0;
    // The stored token hash, or nullopt when there is no such player.
    virtual std::optional<std::string> tokenHash(PlayerId id) = 0;
    // False when there is no such player. `withPhoto` is what the app says
    // (1 once a photo was taken, else 2); the store keeps it as told.
    virtual bool saveProfile(PlayerId id, const Profile& profile, int withPhoto) = 0;
    // False when there is no such player. A total that changes takes the
    // next place in "who reached it first"; the same total again keeps its place.
    virtual bool reportTotals(PlayerId id, int64_t totalScore, int64_t levelReached) = 0;
    // The player as kept, or nullopt.
    virtual std::optional<StoredPlayer> player(PlayerId id) = 0;
    // The player, its totals and its photo, gone for good. False when there was none.
    virtual bool deletePlayer(PlayerId id) = 0;
    // Adds the players as if each were registered and then reported its
    // totals, in the order given (so of equal totals the earlier one ranks
    // first). They carry no token hash: no request can write to them. `seed`
    // calls it with batches of some thousands, up to a million players in
    // all, so a backend overrides it with a bulk path (a batch in one
    // transaction, one prepared insert reused); the default, one player at a
    // time, is the slow, obviously right one.
    virtual void seedPlayers(const std::vector<SeededPlayer>& players) {
        for (const SeededPlayer& p : players) {
            PlayerId id = addPlayer(p.profile, p.os, "");
            reportTotals(id, p.totalScore, p.levelReached);
        }
    }

    // ---- photos (JPEG bytes, already re-encoded)
    // Replaces the player's photo; `approved` when moderation is off.
    // False when there is no such player.
    virtual bool storePhoto(PlayerId id, const std::string& jpeg, bool approved) = 0;
    // The approved photo, or nullopt.
    virtual std::optional<std::string> servedPhoto(PlayerId id) = 0;
    // The photos waiting for moderation, oldest first.
    virtual std::vector<PendingPhoto> pendingPhotos() = 0;
    // False when the player has no pending photo.
    virtual bool approvePhoto(PlayerId id) = 0;
    // Deletes the pending photo; false when there was none.
    virtual bool rejectPhoto(PlayerId id) = 0;

    // ---- leaderboards
    virtual std::vector<RankedPlayer> list(const ListQuery& query) = 0;
    // The player's place in its age group's ranking (1 is best), or nullopt
    // when there is no such player or it is not in that group.
    //
    // Counting the players ahead over an index would cost as many steps as
    // the place, so both backends keep counts of players per total and per
    // arrival at a total, as tries of hex digits, in tables beside the
    // players and changed in each write's own transaction (rank_counts.h).
    // A place is then one statement summing at most 16 x 15 + 15 x 15 rows by
    // primary key, whatever it is, and exact in every process that shares
    // the database: no cache in a process to rebuild or to drift.
    virtual std::optional<int64_t> position(PlayerId id, AgeGroup group) = 0;

    // ---- changes
    // A number that every write transaction, of any process on this
    // database, moves on before it commits: when it reads the same twice,
    // nothing was written in between. One cheap read, for caches in a
    // process to tell when their answers went stale.
    virtual int64_t changeCount() = 0;
};

// "sqlite:PATH" or "postgresql://..." (a libpq connection URI). Null with a
// one-line reason in `error` when the URL names no backend or the database
// can't be opened; the schema is brought to its current version on opening.
std::unique_ptr<Store> openStore(const std::string& url, std::string& error);

}  // namespace ranking
