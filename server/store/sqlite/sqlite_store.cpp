#include "server/store/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/store/rank_counts.h"

namespace ranking::sqlite {
namespace {

// ---- schema, one entry per version, applied in order at open
constexpr const char* kMigrations[] = {
    // 1: players, photos, and the counts behind positions (see rank_counts.h).
    R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,  -- a deleted child's id is never handed out again
    playername TEXT NOT NULL,
    country TEXT NOT NULL,
    age INTEGER NOT NULL,
    gender TEXT NOT NULL,
    os TEXT NOT NULL,
    token_hash TEXT NOT NULL,
    with_photo INTEGER NOT NULL,
    total_score INTEGER NOT NULL,
    level_reached INTEGER NOT NULL,
    age_group INTEGER NOT NULL,
    arrival INTEGER NOT NULL,
    photo_served INTEGER NOT NULL
);
CREATE INDEX players_by_total ON players (total_score DESC, arrival);
CREATE INDEX players_by_group ON players (age_group, total_score DESC, arrival);
CREATE INDEX players_by_country ON players (country, total_score DESC, arrival);
CREATE TABLE photos (
    player_id INTEGER PRIMARY KEY REFERENCES players (id) ON DELETE CASCADE,
    jpeg BLOB NOT NULL,
    approved INTEGER NOT NULL,
    uploaded_at_ms INTEGER NOT NULL
);
CREATE INDEX photos_pending ON photos (uploaded_at_ms) WHERE approved = 0;
CREATE TABLE score_arrivals (
    total INTEGER PRIMARY KEY,
    last INTEGER NOT NULL
);
CREATE TABLE score_counts (
    grp INTEGER NOT NULL,
    lvl INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (grp, lvl, bucket)
) WITHOUT ROWID;
CREATE TABLE tie_counts (
    grp INTEGER NOT NULL,
    total INTEGER NOT NULL,
    lvl INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (grp, total, lvl, bucket)
) WITHOUT ROWID;
)sql",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

// ---- statements
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
constexpr const char* kSchemaVersionRead = "SELECT version FROM schema_version";
constexpr const char* kSchemaVersionWrite = "UPDATE schema_version SET version = ?1";

constexpr const char* kInsertPlayer =
    "INSERT INTO players (playername, country, age, gender, os, token_hash, with_photo, total_score, level_reached,"
    " age_group, arrival, photo_served) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 2, ?7, ?8, ?9, ?10, 0)";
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

constexpr const char* kNextArrivals =
    "INSERT INTO score_arrivals (total, last) VALUES (?1, ?2)"
    " ON CONFLICT (total) DO UPDATE SET last = last + excluded.last RETURNING last";
constexpr const char* kAddScoreCount =
    "INSERT INTO score_counts (grp, lvl, bucket, n) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (grp, lvl, bucket) DO UPDATE SET n = n + excluded.n RETURNING n";
constexpr const char* kDropScoreCount = "DELETE FROM score_counts WHERE grp = ?1 AND lvl = ?2 AND bucket = ?3";
constexpr const char* kAddTieCount =
    "INSERT INTO tie_counts (grp, total, lvl, bucket, n) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT (grp, total, lvl, bucket) DO UPDATE SET n = n + excluded.n RETURNING n";
constexpr const char* kDropTieCount =
    "DELETE FROM tie_counts WHERE grp = ?1 AND total = ?2 AND lvl = ?3 AND bucket = ?4";

constexpr const char* kStorePhoto =
    "INSERT INTO photos (player_id, jpeg, approved, uploaded_at_ms) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (player_id) DO UPDATE SET jpeg = excluded.jpeg, approved = excluded.approved,"
    " uploaded_at_ms = excluded.uploaded_at_ms";
constexpr const char* kSetPhotoServed = "UPDATE players SET photo_served = ?2 WHERE id = ?1";
constexpr const char* kServedPhoto = "SELECT jpeg FROM photos WHERE player_id = ?1 AND approved = 1";
constexpr const char* kPendingPhotos =
    "SELECT player_id, uploaded_at_ms FROM photos WHERE approved = 0 ORDER BY uploaded_at_ms, player_id";
constexpr const char* kApprovePhoto = "UPDATE photos SET approved = 1 WHERE player_id = ?1 AND approved = 0";
constexpr const char* kRejectPhoto = "DELETE FROM photos WHERE player_id = ?1 AND approved = 0";
constexpr const char* kDeletePhoto = "DELETE FROM photos WHERE player_id = ?1";

#define RANKED_COLUMNS "SELECT id, playername, country, age, gender, total_score, photo_served FROM players"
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

constexpr int kBusyTimeoutMs = 5000;
constexpr int kMaxReaders = 8;
constexpr int kCheckpointPages = 1000;  // SQLite's own default mark
constexpr int kRestartPages = 4 * kCheckpointPages;

// The reason names the statement by its first words: its text holds no values.
[[noreturn]] void fail(sqlite3* db, const char* what, const char* sql) {
    throw StoreError(std::string("sqlite: ") + what + " " + std::string(sql).substr(0, 40) + ": " +
                     (db ? sqlite3_errmsg(db) : "out of memory"));
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One database handle and the statements prepared on it, each prepared once
// and reused. Used by one thread at a time.
class Connection {
public:
    Connection(const std::string& path, bool reader) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            throw StoreError("sqlite: can't open " + path + ": " + reason);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        exec("PRAGMA foreign_keys = ON");
        // A deleted child's name and photo are overwritten in the file, not
        // left in free pages, whatever the library was built with.
        exec("PRAGMA secure_delete = ON");
        // Durable at each checkpoint, not each commit: WAL keeps the file
        // consistent either way, and a lost last write is a lost score.
        exec("PRAGMA synchronous = NORMAL");
        // Pages read through one shared mapping of the file instead of each
        // connection's own copies.
        exec("PRAGMA mmap_size = 1073741824");
        if (reader) {
            exec("PRAGMA query_only = ON");
        } else {
            exec("PRAGMA cache_size = -65536");  // KiB: the writer's dirty pages stay in memory until commit
        }
    }
    ~Connection() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }

    // A statement without values (pragmas, the schema's scripts).
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string reason = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError("sqlite: exec " + std::string(sql).substr(0, 40) + ": " + reason);
        }
    }

    // The statement for `sql`, one of the constants above (cached by address).
    sqlite3_stmt* statement(const char* sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            fail(db_, "prepare", sql);
        }
        statements_.emplace(sql, statement);
        return statement;
    }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// One run of a prepared statement: bind in order, step, read columns; the
// statement is reset for its next use when this goes.
class Query {
public:
    Query(Connection& connection, const char* sql) : db_(connection.db()), statement_(connection.statement(sql)) {}
    ~Query() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int64_t value) {
        check(sqlite3_bind_int64(statement_, next_++, value));
        return *this;
    }
    Query& bind(const std::string& text) {
        check(sqlite3_bind_text64(statement_, next_++, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Query& bindBlob(const std::string& bytes) {
        check(sqlite3_bind_blob64(statement_, next_++, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }

    // True while there is a row to read.
    bool step() {
        int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        fail(db_, "step", sqlite3_sql(statement_));
    }
    // Runs a statement that answers no rows; the number of rows it changed.
    int run() {
        while (step()) {
        }
        return sqlite3_changes(db_);
    }

    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(data, sqlite3_column_bytes(statement_, column)) : std::string();
    }
    std::string blob(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return data ? std::string(data, sqlite3_column_bytes(statement_, column)) : std::string();
    }

private:
    void check(int result) {
        if (result != SQLITE_OK) fail(db_, "bind", sqlite3_sql(statement_));
    }

    sqlite3* db_;
    sqlite3_stmt* statement_;
    int next_ = 1;
};

// A write transaction on the writer connection; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection) : connection_(connection) { Query(connection_, kBegin).run(); }
    ~Transaction() {
        if (!done_) {
            try {
                Query(connection_, kRollback).run();
            } catch (const StoreError&) {
                // The transaction is gone with the failure that got us here.
            }
        }
    }
    void commit() {
        Query(connection_, kCommit).run();
        done_ = true;
    }

private:
    Connection& connection_;
    bool done_ = false;
};

struct WriteState {
    int group = 0;
    int64_t total = 0;
    int64_t arrival = 0;
};

// Copies the WAL back into the database file on a thread of its own, with
// its own connection, so that the fsyncs of a checkpoint never hold up a write
// (SQLite's automatic checkpoint runs inside the commit that crosses its mark).
class Checkpointer {
public:
    explicit Checkpointer(const std::string& path) : connection_(path, false), thread_([this] { run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    // Called by the writer after a commit that left the WAL long.
    void due() {
        {
            std::lock_guard lock(mutex_);
            due_ = true;
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait(lock, [this] { return due_ || stop_; });
            if (stop_) break;
            due_ = false;
            lock.unlock();
            // Passive: it copies what no reader still needs and never blocks
            // the writer; what it leaves is taken next time. A failure here
            // loses nothing, the WAL just stays longer.
            sqlite3_wal_checkpoint_v2(connection_.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    Connection connection_;
    // Guards due_ and stop_.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    std::thread thread_;
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::string path) : path_(std::move(path)), writer_(path_, false) {
        useWal();
        migrate();
        checkpointer_ = std::make_unique<Checkpointer>(path_);
        // Replaces the automatic checkpoint, which would run on the writer's thread.
        sqlite3_wal_hook(
            writer_.db(),
            [](void* self, sqlite3*, const char*, int pages) {
                auto* store = static_cast<SqliteStore*>(self);
                store->walPages_ = pages;
                if (pages >= kCheckpointPages) store->checkpointer_->due();
                return SQLITE_OK;
            },
            this);
    }
    ~SqliteStore() override {
        sqlite3_wal_hook(writer_.db(), nullptr, nullptr);
        checkpointer_.reset();
    }

    // ---- Store
    PlayerId addPlayer(const Profile& profile, const std::string& os, const std::string& tokenHash) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        counts::Changes changes;
        PlayerId id = insertPlayer(profile, os, tokenHash, 0, 0, changes);
        apply(changes);
        tx.commit();
        return id;
    }

    std::optional<std::string> tokenHash(PlayerId id) override {
        Reader reader(*this);
        Query query(reader.connection(), kTokenHash);
        query.bind(id);
        if (!query.step()) return std::nullopt;
        return query.text(0);
    }

    std::optional<StoredPlayer> player(PlayerId id) override {
        Reader reader(*this);
        Query query(reader.connection(), kPlayer);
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
    }

    bool saveProfile(PlayerId id, const Profile& profile, int withPhoto) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        std::optional<WriteState> state = stateOf(id);
        if (!state) return false;
        int group = counts::groupNumber(profile.age);
        if (group != state->group) {
            // The player moves to another group's ranking with its total and arrival.
            counts::Changes changes;
            changes.addScore(state->group, state->total, -1);
            changes.addTie(state->group, state->total, state->arrival, -1);
            changes.addScore(group, state->total, +1);
            changes.addTie(group, state->total, state->arrival, +1);
            apply(changes);
        }
        Query(writer_, kUpdateProfile)
            .bind(id)
            .bind(profile.playername)
            .bind(profile.country)
            .bind(profile.age)
            .bind(profile.gender)
            .bind(withPhoto)
            .bind(group)
            .run();
        tx.commit();
        return true;
    }

    bool reportTotals(PlayerId id, int64_t totalScore, int64_t levelReached) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        std::optional<WriteState> state = stateOf(id);
        if (!state) return false;
        if (totalScore == state->total) {
            Query(writer_, kUpdateLevel).bind(id).bind(levelReached).run();
        } else {
            int64_t arrival = nextArrivals(totalScore, 1);
            counts::Changes changes;
            changes.addScore(state->group, state->total, -1);
            changes.addTie(state->group, state->total, state->arrival, -1);
            changes.addScore(state->group, totalScore, +1);
            changes.addTie(state->group, totalScore, arrival, +1);
            apply(changes);
            Query(writer_, kUpdateTotals).bind(id).bind(totalScore).bind(arrival).bind(levelReached).run();
        }
        tx.commit();
        return true;
    }

    bool deletePlayer(PlayerId id) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        std::optional<WriteState> state = stateOf(id);
        if (!state) return false;
        counts::Changes changes;
        changes.addScore(state->group, state->total, -1);
        changes.addTie(state->group, state->total, state->arrival, -1);
        apply(changes);
        Query(writer_, kDeletePhoto).bind(id).run();
        Query(writer_, kDeletePlayer).bind(id).run();
        tx.commit();
        return true;
    }

    void seedPlayers(const std::vector<SeededPlayer>& players) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        counts::Changes changes;  // summed over the batch: far fewer rows to touch
        for (const SeededPlayer& p : players) insertPlayer(p.profile, p.os, "", p.totalScore, p.levelReached, changes);
        changes.dropZeros();
        apply(changes);
        tx.commit();
        // A long WAL slows every read, and after a bulk load no write may come
        // to start it afresh: copy it back now and have the next write restart it.
        if (walPages_ >= kRestartPages) {
            sqlite3_wal_checkpoint_v2(writer_.db(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
    }

    bool storePhoto(PlayerId id, const std::string& jpeg, bool approved) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        if (Query(writer_, kSetPhotoServed).bind(id).bind(approved ? 1 : 0).run() == 0) return false;
        Query(writer_, kStorePhoto).bind(id).bindBlob(jpeg).bind(approved ? 1 : 0).bind(nowMs()).run();
        tx.commit();
        return true;
    }

    std::optional<std::string> servedPhoto(PlayerId id) override {
        Reader reader(*this);
        Query query(reader.connection(), kServedPhoto);
        query.bind(id);
        if (!query.step()) return std::nullopt;
        return query.blob(0);
    }

    std::vector<PendingPhoto> pendingPhotos() override {
        Reader reader(*this);
        Query query(reader.connection(), kPendingPhotos);
        std::vector<PendingPhoto> pending;
        while (query.step()) pending.push_back({query.integer(0), query.integer(1)});
        return pending;
    }

    bool approvePhoto(PlayerId id) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        if (Query(writer_, kApprovePhoto).bind(id).run() == 0) return false;
        Query(writer_, kSetPhotoServed).bind(id).bind(1).run();
        tx.commit();
        return true;
    }

    bool rejectPhoto(PlayerId id) override {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        // A pending photo is the player's only one, so nothing was served.
        if (Query(writer_, kRejectPhoto).bind(id).run() == 0) return false;
        tx.commit();
        return true;
    }

    std::vector<RankedPlayer> list(const ListQuery& q) override {
        std::vector<RankedPlayer> rows;
        if (q.limit <= 0) return rows;
        Reader reader(*this);
        const char* sql = q.kind == ListQuery::Kind::All        ? kListAll
                          : q.kind == ListQuery::Kind::AgeGroup ? kListGroup
                                                                : kListCountry;
        Query query(reader.connection(), sql);
        if (q.kind == ListQuery::Kind::AgeGroup) query.bind(static_cast<int64_t>(q.group));
        if (q.kind == ListQuery::Kind::Country) query.bind(q.country);
        query.bind(q.limit);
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
    }

    std::optional<int64_t> position(PlayerId id, AgeGroup group) override {
        Reader reader(*this);
        Query query(reader.connection(), kPosition);
        query.bind(id).bind(static_cast<int64_t>(group));
        if (!query.step() || query.isNull(0)) return std::nullopt;
        return query.integer(0);
    }

private:
    // A reader connection for the length of one read, from the pool.
    class Reader {
    public:
        explicit Reader(SqliteStore& store) : store_(store) {
            std::unique_lock lock(store_.readersMutex_);
            store_.readerFreed_.wait(
                lock, [this] { return !store_.idleReaders_.empty() || store_.openReaders_ < kMaxReaders; });
            if (!store_.idleReaders_.empty()) {
                connection_ = std::move(store_.idleReaders_.back());
                store_.idleReaders_.pop_back();
                return;
            }
            ++store_.openReaders_;
            lock.unlock();
            try {
                connection_ = std::make_unique<Connection>(store_.path_, true);
            } catch (...) {
                lock.lock();
                --store_.openReaders_;
                store_.readerFreed_.notify_one();
                throw;
            }
        }
        ~Reader() {
            {
                std::lock_guard lock(store_.readersMutex_);
                store_.idleReaders_.push_back(std::move(connection_));
            }
            store_.readerFreed_.notify_one();
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        Connection& connection() { return *connection_; }

    private:
        SqliteStore& store_;
        std::unique_ptr<Connection> connection_;
    };

    // WAL stays set in the file once set. Setting it takes the file for a
    // moment, without SQLite's busy handler, so a process that opens a new
    // file beside another one may find it taken: it tries again.
    void useWal() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            int result = sqlite3_exec(writer_.db(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
            if (result == SQLITE_OK) return;
            if ((result & 0xff) != SQLITE_BUSY && (result & 0xff) != SQLITE_LOCKED) break;
            if (std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        fail(writer_.db(), "exec", "PRAGMA journal_mode = WAL");
    }

    void migrate() {
        std::lock_guard lock(writeMutex_);
        Transaction tx(writer_);
        writer_.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int version = 0;
        {
            Query read(writer_, kSchemaVersionRead);
            if (read.step()) {
                version = static_cast<int>(read.integer(0));
            } else {
                writer_.exec("INSERT INTO schema_version (version) VALUES (0)");
            }
        }
        if (version > kSchemaVersion) {
            throw StoreError("sqlite: the database's schema version " + std::to_string(version) +
                             " is newer than this program's " + std::to_string(kSchemaVersion));
        }
        for (int v = version; v < kSchemaVersion; ++v) writer_.exec(kMigrations[v]);
        Query(writer_, kSchemaVersionWrite).bind(kSchemaVersion).run();
        tx.commit();
    }

    // The next `count` arrival numbers at `total`; the last of them.
    int64_t nextArrivals(int64_t total, int64_t count) {
        Query query(writer_, kNextArrivals);
        query.bind(total).bind(count);
        if (!query.step()) throw StoreError("sqlite: no arrival number");
        return query.integer(0);
    }

    std::optional<WriteState> stateOf(PlayerId id) {
        Query query(writer_, kPlayerForWrite);
        query.bind(id);
        if (!query.step()) return std::nullopt;
        return WriteState{static_cast<int>(query.integer(0)), query.integer(1), query.integer(2)};
    }

    PlayerId insertPlayer(const Profile& profile, const std::string& os, const std::string& tokenHash, int64_t total,
                          int64_t levelReached, counts::Changes& changes) {
        int group = counts::groupNumber(profile.age);
        int64_t arrival = nextArrivals(total, 1);
        Query(writer_, kInsertPlayer)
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
        changes.addScore(group, total, +1);
        changes.addTie(group, total, arrival, +1);
        return sqlite3_last_insert_rowid(writer_.db());
    }

    void apply(const counts::Changes& changes) {
        for (const auto& [key, delta] : changes.scores) {
            if (delta == 0) continue;
            Query add(writer_, kAddScoreCount);
            add.bind(key.group).bind(key.level).bind(key.bucket).bind(delta);
            if (add.step() && add.integer(0) == 0) {
                Query(writer_, kDropScoreCount).bind(key.group).bind(key.level).bind(key.bucket).run();
            }
        }
        for (const auto& [key, delta] : changes.ties) {
            if (delta == 0) continue;
            Query add(writer_, kAddTieCount);
            add.bind(key.group).bind(key.total).bind(key.level).bind(key.bucket).bind(delta);
            if (add.step() && add.integer(0) == 0) {
                Query(writer_, kDropTieCount).bind(key.group).bind(key.total).bind(key.level).bind(key.bucket).run();
            }
        }
    }

    const std::string path_;
    // Guards writer_ and its statements: one write transaction at a time.
    std::mutex writeMutex_;
    Connection writer_;
    // Guards idleReaders_ and openReaders_; each reader connection is used by
    // the one thread that took it.
    std::mutex readersMutex_;
    std::condition_variable readerFreed_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;
    int openReaders_ = 0;
    std::unique_ptr<Checkpointer> checkpointer_;
    int walPages_ = 0;  // as the last commit left the WAL; only the writer touches it
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    if (path.empty() || path == ":memory:" || path.starts_with("file:")) {
        error = "sqlite: a file path is needed (sqlite:PATH)";
        return nullptr;
    }
    try {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        return std::make_unique<SqliteStore>(path);
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace ranking::sqlite
