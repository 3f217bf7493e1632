/*
 * Stores players, photos and ranking counts in one SQLite file. A write is a closure that write()
 * passes to the queue; runBatch() runs a batch of them in one transaction with a savepoint for
 * each, then applies their summed count changes, bumps the change counter, commits and tells the
 * checkpointer how long the WAL is. Reads skip the queue and run one statement on the calling
 * thread's own connection, so they see committed data. The count tables have to change in the same
 * transaction as the players rows, because position() computes a place from both.
 */
#include "server/store/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "server/store/rank_counts.h"
#include "server/store/sqlite/checkpointer.h"
#include "server/store/sqlite/connection.h"
#include "server/store/sqlite/readers.h"
#include "server/store/sqlite/schema.h"
#include "server/store/write_queue.h"

namespace ranking::sqlite {
namespace {

// ---- statements
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
// One name is enough, because each write's savepoint is released before the next write opens its
// own.
constexpr const char* kSavepoint = "SAVEPOINT one_write";
constexpr const char* kRollbackToSavepoint = "ROLLBACK TO one_write";
constexpr const char* kReleaseSavepoint = "RELEASE one_write";
// Runs once for a batch, not for each write: three writes in one batch add 1, and so does a batch
// whose writes found no row to change.
constexpr const char* kCountChange = "UPDATE change_counter SET n = n + 1";
constexpr const char* kChangeCount = "SELECT n FROM change_counter";

// photo_served starts at 0 because a photo row refers to its player and so can only be stored
// later.
constexpr const char* kInsertPlayer =
    "INSERT INTO players (playername, country, age, gender, os, token_hash, with_photo, total_score, level_reached,"
    " age_group, arrival, photo_served) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 2, ?7, ?8, ?9, ?10, 0)";
// The three values that decide which count rows include the player. A write needs the old ones to
// take the player out of them.
constexpr const char* kPlayerForWrite = "SELECT age_group, total_score, arrival FROM players WHERE id = ?1";
constexpr const char* kTokenHash = "SELECT token_hash FROM players WHERE id = ?1";
constexpr const char* kPlayer =
    "SELECT playername, country, age, gender, os, with_photo, total_score, level_reached, photo_served"
    " FROM players WHERE id = ?1";
constexpr const char* kUpdateProfile =
    "UPDATE players SET playername = ?2, country = ?3, age = ?4, gender = ?5, with_photo = ?6, age_group = ?7"
    " WHERE id = ?1";
constexpr const char* kUpdateTotals =
    "UPDATE players SET total_score = ?2, arrival = ?3, level_reached = ?4 WHERE id = ?1";
constexpr const char* kUpdateLevel = "UPDATE players SET level_reached = ?2 WHERE id = ?1";
constexpr const char* kDeletePlayer = "DELETE FROM players WHERE id = ?1";

// Keeps the highest number given out at each total. The first player at 500 gets 1 and the next 2;
// asking for three more then returns 5, which stands for 3 to 5. Numbers aren't taken back when a
// player leaves, so no two players at a total share one, whatever their groups.
constexpr const char* kNextArrivals =
    "INSERT INTO score_arrivals (total, last) VALUES (?1, ?2)"
    " ON CONFLICT (total) DO UPDATE SET last = last + excluded.last RETURNING last";
// Adds a signed delta and returns the new count, by which apply() sees that a row has reached
// zero.
constexpr const char* kAddScoreCount =
    "INSERT INTO score_counts (grp, lvl, bucket, n) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (grp, lvl, bucket) DO UPDATE SET n = n + excluded.n RETURNING n";
constexpr const char* kDropScoreCount = "DELETE FROM score_counts WHERE grp = ?1 AND lvl = ?2 AND bucket = ?3";
constexpr const char* kAddTieCount =
    "INSERT INTO tie_counts (grp, total, lvl, bucket, n) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT (grp, total, lvl, bucket) DO UPDATE SET n = n + excluded.n RETURNING n";
constexpr const char* kDropTieCount =
    "DELETE FROM tie_counts WHERE grp = ?1 AND total = ?2 AND lvl = ?3 AND bucket = ?4";

// A player has at most one photo row, so a new upload replaces the old picture even if that one
// was approved.
constexpr const char* kStorePhoto =
    "INSERT INTO photos (player_id, jpeg, approved, uploaded_at_ms) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (player_id) DO UPDATE SET jpeg = excluded.jpeg, approved = excluded.approved,"
    " uploaded_at_ms = excluded.uploaded_at_ms";
// photo_served repeats in the player's row whether its photo is approved, so that lists and player
// reads need no look into photos. The writes that change one have to keep the other in step.
constexpr const char* kSetPhotoServed = "UPDATE players SET photo_served = ?2 WHERE id = ?1";
constexpr const char* kServedPhoto = "SELECT jpeg FROM photos WHERE player_id = ?1 AND approved = 1";
// Oldest upload first; the id settles equal times, so the order is the same on every call.
constexpr const char* kPendingPhotos =
    "SELECT player_id, uploaded_at_ms FROM photos WHERE approved = 0 ORDER BY uploaded_at_ms, player_id";
// The condition on approved makes the number of changed rows 0 for a missing or already approved
// photo, and approvePhoto() answers false by it.
constexpr const char* kApprovePhoto = "UPDATE photos SET approved = 1 WHERE player_id = ?1 AND approved = 0";
constexpr const char* kRejectPhoto = "DELETE FROM photos WHERE player_id = ?1 AND approved = 0";
constexpr const char* kDeletePhoto = "DELETE FROM photos WHERE player_id = ?1";

// list() reads these columns by index, 0 to 6, so their order here and there must match.
#define RANKED_COLUMNS "SELECT id, playername, country, age, gender, total_score, photo_served FROM players"
// Among equal totals the one who got there first is listed first. The indexes on players hold the
// rows in this very order, so the query can stop at the limit without sorting.
constexpr const char* kListAll = RANKED_COLUMNS " ORDER BY total_score DESC, arrival LIMIT ?1";
constexpr const char* kListGroup = RANKED_COLUMNS " WHERE age_group = ?1 ORDER BY total_score DESC, arrival LIMIT ?2";
constexpr const char* kListCountry = RANKED_COLUMNS " WHERE country = ?1 ORDER BY total_score DESC, arrival LIMIT ?2";
#undef RANKED_COLUMNS

// The place as rank_counts.h derives it: the siblings above the total at each
// of 16 levels, plus the players at the total, less the ties that arrived
// later (at most 15 by the index, the rest from tie_counts). No row when the
// player is not in the group. Each level is a subquery of its own: always a
// range of the primary key, whatever the planner thinks of the table's size.
constexpr const char* kPosition = R"sql(
WITH RECURSIVE lv (l) AS (SELECT 0 UNION ALL SELECT l + 1 FROM lv WHERE l < 15),
me AS (SELECT age_group AS g, total_score AS s, arrival AS q FROM players WHERE id = ?1 AND age_group = ?2)
SELECT
  (SELECT sum((SELECT coalesce(sum(c.n), 0) FROM score_counts AS c
      WHERE c.grp = me.g AND c.lvl = lv.l
        AND c.bucket > (me.s >> (4 * lv.l)) AND c.bucket <= ((me.s >> (4 * lv.l)) | 15)))
    FROM lv)
  + (SELECT c.n FROM score_counts AS c WHERE c.grp = me.g AND c.lvl = 0 AND c.bucket = me.s)
  - (SELECT count(*) FROM players AS o
      WHERE o.age_group = me.g AND o.total_score = me.s AND o.arrival > me.q AND o.arrival <= (me.q | 15))
  - (SELECT coalesce(sum((SELECT coalesce(sum(t.n), 0) FROM tie_counts AS t
      WHERE t.grp = me.g AND t.total = me.s AND t.lvl = lv.l
        AND t.bucket > (me.q >> (4 * lv.l)) AND t.bucket <= ((me.q >> (4 * lv.l)) | 15))), 0)
    FROM lv WHERE lv.l >= 1)
FROM me
)sql";

// Wall clock, not a steady one: the time is stored in the file and compared with times from
// earlier runs.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A write transaction on the writer connection; rolled back unless committed.
class Transaction {
public:
    // BEGIN IMMEDIATE takes the write lock at once and waits for it under the busy timeout. A
    // plain BEGIN would take it at the first write, and that could fail without waiting if another
    // process had written since the transaction's first read.
    explicit Transaction(Connection& connection) : connection_(connection) { Query(connection_, kBegin).run(); }
    ~Transaction() {
        // Unless an I/O error or a full disk ended it already.
        if (!done_ && !sqlite3_get_autocommit(connection_.db())) {
            // An exception leaving a destructor would end the program.
            try {
                Query(connection_, kRollback).run();
            } catch (const StoreError&) {
                // The transaction is gone with the failure that got us here.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        Query(connection_, kCommit).run();
        // Set only after COMMIT succeeded. If it throws with the transaction still open, the
        // destructor rolls back.
        done_ = true;
    }

private:
    Connection& connection_;
    bool done_ = false;
};

// ---- the steps of writes, on the writer connection

struct WriteState {
    // The player's place as its row holds it before the write: the keys under which it is counted
    // now.
    int group = 0;
    int64_t total = 0;
    int64_t arrival = 0;
};

// Reads on the writer connection, so it sees what earlier writes of the same batch did, though
// nothing is committed yet. On a reader's connection, a second report for a player in one batch
// would subtract the wrong total. Empty when there is no such player.
std::optional<WriteState> stateOf(Connection& writer, PlayerId id) {
    Query query(writer, kPlayerForWrite);
    query.bind(id);
    if (!query.step()) return std::nullopt;
    return WriteState{static_cast<int>(query.integer(0)), query.integer(1), query.integer(2)};
}

// The next `count` arrival numbers at `total`; the last of them.
int64_t nextArrivals(Connection& writer, int64_t total, int64_t count) {
    Query query(writer, kNextArrivals);
    query.bind(total).bind(count);
    if (!query.step()) throw StoreError("sqlite: no arrival number");
    return query.integer(0);
}

PlayerId insertPlayer(Connection& writer, const Profile& profile, const std::string& os, const std::string& tokenHash,
                      int64_t total, int64_t levelReached, counts::Changes& changes) {
    // The same group goes into the row and into the counts; position() matches one against the
    // other.
    int group = counts::groupNumber(profile.age);
    int64_t arrival = nextArrivals(writer, total, 1);
    Query(writer, kInsertPlayer)
        .bind(profile.playername)
        .bind(profile.country)
        .bind(profile.age)
        .bind(profile.gender)
        .bind(os)
        .bind(tokenHash)
        .bind(total)
        .bind(levelReached)
        .bind(group)
        .bind(arrival)
        .run();
    // Only noted here; apply() writes the counts at the end of the batch.
    changes.addScore(group, total, +1);
    changes.addTie(group, total, arrival, +1);
    // Has to follow the players insert with no other insert between. score_arrivals has its total
    // as rowid, so an arrival number drawn after the player's insert could make this return a
    // total instead of the id.
    return sqlite3_last_insert_rowid(writer.db());
}

// A player leaves its place: its total and its arrival there.
void leave(counts::Changes& changes, const WriteState& state) {
    // Both counts move together: position() takes the later ties off the number of players at the
    // total, so a player missing from only one of them would shift the places of others.
    changes.addScore(state.group, state.total, -1);
    changes.addTie(state.group, state.total, state.arrival, -1);
}
// Adds exactly what leave() takes away for the same state, so a player passing through a place
// within a batch cancels out there.
void arrive(counts::Changes& changes, const WriteState& state) {
    changes.addScore(state.group, state.total, +1);
    changes.addTie(state.group, state.total, state.arrival, +1);
}

// Writes each summed delta once and deletes the rows that fall to zero, so the tables hold only
// buckets with players in them. With n at 1 and a delta of -1, the upsert returns 0 and the row
// goes.
void apply(Connection& writer, const counts::Changes& changes) {
    for (const auto& [key, delta] : changes.scores) {
        // A zero delta on a missing row would insert it with n = 0, just to delete it again.
        if (delta == 0) continue;
        Query add(writer, kAddScoreCount);
        add.bind(key.group).bind(key.level).bind(key.bucket).bind(delta);
        // A statement with RETURNING has made all its changes by its first row, so the delete may
        // run while this one is still open.
        if (add.step() && add.integer(0) == 0) {
            Query(writer, kDropScoreCount).bind(key.group).bind(key.level).bind(key.bucket).run();
        }
    }
    // Ties are keyed by the total as well, because arrival numbers start anew at each total.
    for (const auto& [key, delta] : changes.ties) {
        if (delta == 0) continue;
        Query add(writer, kAddTieCount);
        add.bind(key.group).bind(key.total).bind(key.level).bind(key.bucket).bind(delta);
        if (add.step() && add.integer(0) == 0) {
            Query(writer, kDropTieCount).bind(key.group).bind(key.total).bind(key.level).bind(key.bucket).run();
        }
    }
}

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::string path)
        : path_(std::move(path)), writer_(path_, Connection::Role::Writer), readers_(path_) {
        // Comes first: it sets WAL mode and creates the tables that everything started below
        // relies on.
        prepareSchema(writer_);
        checkpointer_ = std::make_unique<Checkpointer>(path_);
        // Replaces the automatic checkpoint, which would run on the writer's thread.
        sqlite3_wal_hook(
            writer_.db(),
            [](void* self, sqlite3*, const char*, int pages) {
                // SQLite calls this during each commit, on the committing thread, so a plain int
                // will do. It only notes the length; runBatch() passes it on once the commit is
                // over.
                static_cast<SqliteStore*>(self)->walPages_ = pages;
                // Any other value would make COMMIT report an error although the data is already
                // in.
                return SQLITE_OK;
            },
            this);
        // Started last, since a batch uses the schema, the hook and the checkpointer.
        queue_ = std::make_unique<Queue>([this](std::vector<Queue::Entry>& batch) { runBatch(batch); });
    }
    ~SqliteStore() override {
        queue_.reset();  // the writes still queued go in first
        sqlite3_wal_hook(writer_.db(), nullptr, nullptr);
        // Not before the queue is gone, because runBatch() calls the checkpointer after its
        // commit.
        checkpointer_.reset();
    }

    // ---- Store
    PlayerId addPlayer(const Profile& profile, const std::string& os, const std::string& tokenHash) override {
        PlayerId id = 0;
        write([&](Connection& writer, counts::Changes& changes) {
            // A new player is ranked at once, at total 0 and behind those already there.
            id = insertPlayer(writer, profile, os, tokenHash, 0, 0, changes);
        });
        return id;
    }

    std::optional<std::string> tokenHash(PlayerId id) override {
        return readers_.with([&](Connection& reader) -> std::optional<std::string> {
            Query query(reader, kTokenHash);
            query.bind(id);
            if (!query.step()) return std::nullopt;
            return query.text(0);
        });
    }

    std::optional<StoredPlayer> player(PlayerId id) override {
        return readers_.with([&](Connection& reader) -> std::optional<StoredPlayer> {
            // The indexes below follow the order of kPlayer's column list.
            Query query(reader, kPlayer);
            query.bind(id);
            if (!query.step()) return std::nullopt;
            StoredPlayer stored;
            stored.profile = {query.text(0), query.text(1), static_cast<int>(query.integer(2)), query.text(3)};
            stored.os = query.text(4);
            stored.withPhoto = static_cast<int>(query.integer(5));
            stored.totalScore = query.integer(6);
            stored.levelReached = query.integer(7);
            stored.photoServed = query.integer(8) != 0;
            return stored;
        });
    }

    bool saveProfile(PlayerId id, const Profile& profile, int withPhoto) override {
        bool found = false;
        write([&](Connection& writer, counts::Changes& changes) {
            std::optional<WriteState> state = stateOf(writer, id);
            // An unknown player isn't an error: the write changes nothing and the caller gets
            // false.
            if (!state) return;
            found = true;
            int group = counts::groupNumber(profile.age);
            if (group != state->group) {
                // The player moves to another group's ranking with its total and arrival.
                leave(changes, *state);
                // No new arrival number is needed: all groups draw from the same numbers at a
                // total, so number 7 at 500 can't be taken in the new group.
                arrive(changes, {group, state->total, state->arrival});
            }
            Query(writer, kUpdateProfile)
                .bind(id)
                .bind(profile.playername)
                .bind(profile.country)
                .bind(profile.age)
                .bind(profile.gender)
                .bind(withPhoto)
                .bind(group)
                .run();
        });
        return found;
    }

    // Sets the total as given, whether higher or lower than the stored one; the level is
    // overwritten in either case.
    bool reportTotals(PlayerId id, int64_t totalScore, int64_t levelReached) override {
        bool found = false;
        write([&](Connection& writer, counts::Changes& changes) {
            std::optional<WriteState> state = stateOf(writer, id);
            if (!state) return;
            found = true;
            // An unchanged total keeps its arrival number. If A holds 3 and B holds 4 at 500, a
            // repeated report of 500 by A would otherwise draw 5 and put A behind B.
            if (totalScore == state->total) {
                Query(writer, kUpdateLevel).bind(id).bind(levelReached).run();
                return;
            }
            // Coming back to a total held before also draws a new number, so the player then ranks
            // behind those already there.
            int64_t arrival = nextArrivals(writer, totalScore, 1);
            leave(changes, *state);
            arrive(changes, {state->group, totalScore, arrival});
            Query(writer, kUpdateTotals).bind(id).bind(totalScore).bind(arrival).bind(levelReached).run();
        });
        return found;
    }

    bool deletePlayer(PlayerId id) override {
        bool found = false;
        write([&](Connection& writer, counts::Changes& changes) {
            std::optional<WriteState> state = stateOf(writer, id);
            if (!state) return;
            found = true;
            // The arrival number stays unused from now on. Such gaps don't matter, as position()
            // counts players and not numbers.
            leave(changes, *state);
            Query(writer, kDeletePhoto).bind(id).run();
            Query(writer, kDeletePlayer).bind(id).run();
        });
        return found;
    }

    // The whole list is a single write, so it goes in completely or not at all. Players with equal
    // totals rank in the order of the list.
    void seedPlayers(const std::vector<SeededPlayer>& players) override {
        write([&](Connection& writer, counts::Changes& changes) {
            for (const SeededPlayer& p : players) {
                insertPlayer(writer, p.profile, p.os, "", p.totalScore, p.levelReached, changes);
            }
        });
    }

    bool storePhoto(PlayerId id, const std::string& jpeg, bool approved) override {
        bool found = false;
        write([&](Connection& writer, counts::Changes&) {
            // Doubles as the check that the player exists, because SQLite counts a matched row as
            // changed even if its value stays the same. Without it, a photo for an unknown player
            // would fail on the foreign key. An unapproved upload sets the flag to 0, so the photo
            // served until now no longer is.
            if (Query(writer, kSetPhotoServed).bind(id).bind(approved ? 1 : 0).run() == 0) return;
            found = true;
            Query(writer, kStorePhoto).bind(id).bindBlob(jpeg).bind(approved ? 1 : 0).bind(nowMs()).run();
        });
        return found;
    }

    // Empty for a photo still waiting for approval, just as for a player without one.
    std::optional<std::string> servedPhoto(PlayerId id) override {
        return readers_.with([&](Connection& reader) -> std::optional<std::string> {
            Query query(reader, kServedPhoto);
            query.bind(id);
            if (!query.step()) return std::nullopt;
            return query.blob(0);
        });
    }

    std::vector<PendingPhoto> pendingPhotos() override {
        return readers_.with([&](Connection& reader) {
            Query query(reader, kPendingPhotos);
            std::vector<PendingPhoto> pending;
            while (query.step()) pending.push_back({query.integer(0), query.integer(1)});
            return pending;
        });
    }

    bool approvePhoto(PlayerId id) override {
        bool found = false;
        write([&](Connection& writer, counts::Changes&) {
            if (Query(writer, kApprovePhoto).bind(id).run() == 0) return;
            found = true;
            // In the same savepoint as the approval, so the flag and the photo can't disagree if
            // one of the two statements fails.
            Query(writer, kSetPhotoServed).bind(id).bind(1).run();
        });
        return found;
    }

    bool rejectPhoto(PlayerId id) override {
        bool found = false;
        // A pending photo is the player's only one, so nothing was served.
        write([&](Connection& writer, counts::Changes&) { found = Query(writer, kRejectPhoto).bind(id).run() > 0; });
        return found;
    }

    std::vector<RankedPlayer> list(const ListQuery& q) override {
        // SQLite takes a negative LIMIT as no limit at all, and reserve() below would turn a
        // negative number into a huge one.
        if (q.limit <= 0) return {};
        return readers_.with([&](Connection& reader) {
            // The statement cache goes by address, so this has to pick one of the constants, never
            // a string built here.
            const char* sql = q.kind == ListQuery::Kind::All        ? kListAll
                              : q.kind == ListQuery::Kind::AgeGroup ? kListGroup
                                                                    : kListCountry;
            Query query(reader, sql);
            // Parameters are bound in sequence: the filter, if there is one, becomes ?1 and the
            // limit takes the number after it, as the three statements expect.
            if (q.kind == ListQuery::Kind::AgeGroup) query.bind(static_cast<int64_t>(q.group));
            if (q.kind == ListQuery::Kind::Country) query.bind(q.country);
            query.bind(q.limit);
            std::vector<RankedPlayer> rows;
            rows.reserve(q.limit);
            while (query.step()) {
                RankedPlayer row;
                row.id = query.integer(0);
                row.profile = {query.text(1), query.text(2), static_cast<int>(query.integer(3)), query.text(4)};
                row.totalScore = query.integer(5);
                row.photoServed = query.integer(6) != 0;
                rows.push_back(std::move(row));
            }
            return rows;
        });
    }

    std::optional<int64_t> position(PlayerId id, AgeGroup group) override {
        return readers_.with([&](Connection& reader) -> std::optional<int64_t> {
            // One statement is one snapshot, so the player's row and the counts agree. For total
            // 35, level 0 adds the totals 36 to 47, level 1 those from 48 to 255, level 2 those
            // from 256 to 4095, and so on. With 4 players above, 3 at the total and 1 of these
            // arrived later, the place is 4 + 3 - 1 = 6.
            Query query(reader, kPosition);
            query.bind(id).bind(static_cast<int64_t>(group));
            // No row means that the player is unknown or in another group; NULL means that there
            // is no count row for its own total.
            if (!query.step() || query.isNull(0)) return std::nullopt;
            return query.integer(0);
        });
    }

    int64_t changeCount() override {
        return readers_.with([](Connection& reader) {
            Query query(reader, kChangeCount);
            // The migration that creates the table also inserts its one row, so an empty table is
            // a damaged file.
            if (!query.step()) throw StoreError("sqlite: no change counter");
            return query.integer(0);
        });
    }

private:
    // A write's own statements, run on the writer connection inside its
    // batch's transaction; the count changes it adds are applied, summed over
    // the batch, before the commit.
    using Write = std::function<void(Connection& writer, counts::Changes& changes)>;
    using Queue = WriteQueue<Write>;

    // The closures fill locals of their callers by reference, so run() must not return before the
    // closure has finished.
    void write(Write body) { queue_->run(std::move(body)); }

    // One transaction for the batch, a savepoint for each write in it.
    void runBatch(std::vector<Queue::Entry>& batch) {
        // An exception that leaves this function undoes the whole batch, including the writes
        // already released.
        Transaction tx(writer_);
        counts::Changes changes;
        for (Queue::Entry& entry : batch) {
            Query(writer_, kSavepoint).run();
            // Kept apart until the savepoint is released, so a failed write leaves no trace in the
            // batch's counts.
            counts::Changes own;
            try {
                entry.write(writer_, own);
                Query(writer_, kReleaseSavepoint).run();
                changes.add(own);
            } catch (...) {
                // An I/O error or a full disk may have ended the whole
                // transaction, and every write of the batch with it.
                if (sqlite3_get_autocommit(writer_.db())) throw;
                // Only this write fails, and the loop goes on with the rest.
                entry.error = std::current_exception();
                Query(writer_, kRollbackToSavepoint).run();
                // ROLLBACK TO undoes the changes but leaves the savepoint open; without the
                // release, the later ones would nest inside it.
                Query(writer_, kReleaseSavepoint).run();
            }
        }
        // Two reports that take a player from 100 to 200 and then to 300 cancel out at 200, and
        // such entries need no statement.
        changes.dropZeros();
        // Can wait until here because none of the writes reads the count tables. A failure from
        // here on fails the batch as a whole.
        apply(writer_, changes);
        // Inside the transaction, so a batch that is rolled back leaves the counter as it was.
        Query(writer_, kCountChange).run();
        tx.commit();
        // The transaction is over although tx is still in scope, so a wait in here doesn't hold
        // the write lock.
        checkpointer_->walGrew(walPages_);
    }

    // Declared before the connections, because members are built in this order and both take the
    // path from here.
    const std::string path_;
    // Used by the write queue's thread alone, once the schema is in place.
    Connection writer_;
    Readers readers_;
    // A pointer, so that it can be created after the schema is ready.
    std::unique_ptr<Checkpointer> checkpointer_;
    int walPages_ = 0;              // as the last commit left the WAL; the writer's thread alone
    std::unique_ptr<Queue> queue_;  // last: its thread writes with all of the above
};

}  // namespace

// Returns null with the reason in error when the store can't be opened. Only StoreError is turned
// into a message; other exceptions pass through.
std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    // With an empty path or :memory:, each connection would get a database of its own, and the
    // readers would never see what the writer stored.
    if (path.empty() || path == ":memory:" || path.starts_with("file:")) {
        error = "sqlite: a file path is needed (sqlite:PATH)";
        return nullptr;
    }
    try {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // If the directory can't be made, opening the file fails next and reports that.
        std::error_code ignored;
        // A bare file name has no parent, so there is nothing to create.
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        return std::make_unique<SqliteStore>(path);
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace ranking::sqlite
