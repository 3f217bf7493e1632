#include "server/store/sqlite/connection.h"

namespace ranking::sqlite {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// Memory statistics take one global mutex around every allocation of every
// connection, so that connections on several threads would wait for each
// other there. Off, before the library initialises (when something else
// opened a database first, it stays on: slower, never wrong).
void configureLibraryOnce() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

}  // namespace

void fail(sqlite3* db, const char* what, const char* sql) {
    throw StoreError(std::string("sqlite: ") + what + " " + std::string(sql).substr(0, 40) + ": " +
                     (db ? sqlite3_errmsg(db) : "out of memory"));
}

Connection::Connection(const std::string& path, Role role) {
    configureLibraryOnce();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        throw StoreError("sqlite: can't open " + path + ": " + reason);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    exec("PRAGMA foreign_keys = ON");
    // A deleted child's name and photo are overwritten in the file, not left
    // in free pages, whatever the library was built with.
    exec("PRAGMA secure_delete = ON");
    // Durable at each checkpoint, not each commit: WAL keeps the file
    // consistent either way, and a lost last write is a lost score.
    exec("PRAGMA synchronous = NORMAL");
    // Pages read through one shared mapping of the file instead of each
    // connection's own copies.
    exec("PRAGMA mmap_size = 1073741824");
    if (role == Role::Reader) {
        exec("PRAGMA query_only = ON");
    } else {
        exec("PRAGMA cache_size = -65536");  // KiB: the writer's dirty pages stay in memory until commit
    }
}

Connection::~Connection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

void Connection::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError("sqlite: exec " + std::string(sql).substr(0, 40) + ": " + reason);
    }
}

sqlite3_stmt* Connection::statement(const char* sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        fail(db_, "prepare", sql);
    }
    statements_.emplace(sql, statement);
    return statement;
}

}  // namespace ranking::sqlite
