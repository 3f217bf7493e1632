/*
 * Picks the database backend from the start of the URL, matched case-sensitively.
 */
#include "server/store/postgres/postgres_store.h"
#include "server/store/sqlite/sqlite_store.h"
#include "server/store/store.h"

namespace ranking {

std::unique_ptr<Store> openStore(const std::string& url, std::string& error) {
    // Only the path goes on: sqlite:/tmp/a.db opens /tmp/a.db, while PostgreSQL gets its URL
    // whole.
    if (url.starts_with("sqlite:")) return sqlite::openSqliteStore(url.substr(7), error);
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return postgres::openPostgresStore(url, error);
    }
    error = "the database URL must start with sqlite: or postgresql://";
    return nullptr;
}

}  // namespace ranking
