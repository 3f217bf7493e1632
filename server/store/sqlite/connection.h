#pragma once
// One SQLite database handle with the statements prepared on it, and one run
// of a prepared statement. A connection is used by one thread at a time; the
// store says which (the writer's thread, or the reading thread's own).
//
// Failures throw StoreError naming the statement by its first words: its
// text holds no values.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/store/store.h"

namespace ranking::sqlite {

[[noreturn]] void fail(sqlite3* db, const char* what, const char* sql);

class Connection {
public:
    enum class Role { Writer, Reader };
    Connection(const std::string& path, Role role);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }

    // A statement without values (pragmas, the schema's scripts).
    void exec(const char* sql);

    // The statement for `sql`, a constant of the program (cached by address).
    sqlite3_stmt* statement(const char* sql);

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

}  // namespace ranking::sqlite
