#pragma once
// The backend for the internet: PostgreSQL through libpqxx, shared by any
// number of server processes on any number of machines.
//
// Threads: a pool of connections, each used by one thread at a time. Reads are
// one statement each (one snapshot, one round trip); writes are one
// transaction each, under PostgreSQL's own row locks. Every write locks its
// player's row first and then the rows of counts in one fixed order, so
// writers never deadlock; a deadlock or serialization failure that comes
// anyway is retried a few times, and so is a call whose connection was lost
// (a server restart or fail-over), on a new one. Positions are exact in every
// process since their counts change in the same transactions as the players.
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
