#pragma once
// The backend for the internet: PostgreSQL through libpqxx, shared by any
// number of server processes on any number of machines.
//
// Threads: a pool of connections, one for each of the service's threads,
// each used by one call at a time (pool.h). Reads are one statement each (one
// snapshot, one round trip). Reported totals, the write that every visit to
// the level map sends, go to a few writer threads (a player's always to the
// same one), each taking all the reports queued for it meanwhile into one
// transaction of a few array statements (totals_batch.h), so that the rows
// all writers share (the counts near the top of the tries, the change
// counter) are locked once a batch; the other writes are one transaction
// each. Every write locks its players' rows first, then the counts in one
// fixed order, the shared rows last (count_rows.h), so writers never
// deadlock; a deadlock or serialization failure that comes anyway is retried
// a few times, and so is a call whose connection was lost (a server restart
// or fail-over), on a new one (calls.h). Positions are exact in every process
// since their counts change in the same transactions as the players.
//
// The schema is brought to its version under an advisory lock, so processes
// starting at once apply each migration once.

#include <memory>
#include <string>

#include "server/store/store.h"

namespace ranking::postgres {

// `uri` is a libpq connection URI ("postgresql://user@host:port/db"). Null
// with a one-line reason when it can't connect or migrate.
std::unique_ptr<Store> openPostgresStore(const std::string& uri, std::string& error);

}  // namespace ranking::postgres
