#include "server/store/sqlite/schema.h"

#include <chrono>
#include <iterator>
#include <thread>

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
    // 2: the change counter: every write transaction adds one, so that any
    // process can tell that the data changed, whoever wrote.
    R"sql(
CREATE TABLE change_counter (n INTEGER NOT NULL);
INSERT INTO change_counter (n) VALUES (0);
)sql",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));
constexpr std::chrono::milliseconds kWalRetryFor{5000};

// WAL stays set in the file once set. Setting it takes the file for a moment,
// without SQLite's busy handler, so a process that opens a new file beside
// another one may find it taken: it tries again.
void useWal(Connection& writer) {
    auto deadline = std::chrono::steady_clock::now() + kWalRetryFor;
    for (;;) {
        int result = sqlite3_exec(writer.db(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK) return;
        if ((result & 0xff) != SQLITE_BUSY && (result & 0xff) != SQLITE_LOCKED) break;
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fail(writer.db(), "exec", "PRAGMA journal_mode = WAL");
}

}  // namespace

void prepareSchema(Connection& writer) {
    useWal(writer);
    writer.exec("BEGIN IMMEDIATE");
    try {
        writer.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int version = 0;
        {
            Query read(writer, "SELECT version FROM schema_version");
            if (read.step()) {
                version = static_cast<int>(read.integer(0));
            } else {
                writer.exec("INSERT INTO schema_version (version) VALUES (0)");
            }
        }
        if (version > kSchemaVersion) {
            throw StoreError("sqlite: the database's schema version " + std::to_string(version) +
                             " is newer than this program's " + std::to_string(kSchemaVersion));
        }
        for (int v = version; v < kSchemaVersion; ++v) writer.exec(kMigrations[v]);
        Query(writer, "UPDATE schema_version SET version = ?1").bind(kSchemaVersion).run();
        writer.exec("COMMIT");
    } catch (const StoreError&) {
        sqlite3_exec(writer.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace ranking::sqlite
