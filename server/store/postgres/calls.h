#pragma once
// How the store calls the database: a read is one statement outside a
// transaction, a write one transaction, each on a connection of the pool and
// each tried again on a new one when the connection it had was lost.

#include <pqxx/pqxx>
#include <type_traits>

#include "server/store/postgres/pool.h"
#include "server/store/store.h"

namespace ranking::postgres {

constexpr int kAttempts = 3;

// The database refused a statement of the call (a constraint, a trigger):
// a fault of that call's values, not of the connection or of a neighbour.
struct Refused : StoreError {
    using StoreError::StoreError;
};

// One statement outside a transaction: its own snapshot, one round trip.
template <typename Body>
std::invoke_result_t<Body&, pqxx::nontransaction&> runRead(Pool& pool, Body&& body) {
    for (int attempt = 1;; ++attempt) {
        Pool::Lease lease(pool);
        try {
            pqxx::nontransaction tx(lease.connection());
            return body(tx);
        } catch (const pqxx::broken_connection& e) {
            lease.markBroken();
            if (attempt == kAttempts) throw StoreError("postgresql: connection lost: " + firstLine(e.what()));
        } catch (const pqxx::failure& e) {
            throw StoreError("postgresql: " + firstLine(e.what()));
        }
    }
}

// One transaction, which the body commits. Tried again when PostgreSQL gives
// it up to a deadlock or a serialization failure, or when the connection was
// lost before the commit (nothing of it was kept; a loss during the commit
// itself is in doubt and is not retried).
template <typename Body>
std::invoke_result_t<Body&, pqxx::work&> runWrite(Pool& pool, Body&& body) {
    for (int attempt = 1;; ++attempt) {
        Pool::Lease lease(pool);
        try {
            pqxx::work tx(lease.connection());
            return body(tx);
        } catch (const pqxx::transaction_rollback& e) {
            if (attempt == kAttempts) throw StoreError("postgresql: gave up: " + firstLine(e.what()));
        } catch (const pqxx::broken_connection& e) {
            lease.markBroken();
            if (attempt == kAttempts) throw StoreError("postgresql: connection lost: " + firstLine(e.what()));
        } catch (const pqxx::sql_error& e) {
            throw Refused("postgresql: " + firstLine(e.what()));
        } catch (const pqxx::failure& e) {
            throw StoreError("postgresql: " + firstLine(e.what()));
        }
    }
}

// The end of every write: the change counter moves on, then the commit. The
// counter's one row is the last lock a write takes, so it is held for no
// more than the commit.
inline void commitChange(pqxx::work& tx) {
    tx.exec_prepared0("count_change");
    tx.commit();
}

}  // namespace ranking::postgres
