#pragma once
// The embedded backend: one SQLite file in WAL mode, no set-up.
//
// Threads: every write goes through one connection, under a mutex, in a
// BEGIN IMMEDIATE transaction (SQLite lets one writer in at a time anyway, and
// waiting on a mutex is cheaper than on the file lock). Reads take a
// connection of their own from a small pool; WAL lets them run beside the
// writer, each statement on one consistent snapshot. Other processes may open
// the same file: the busy timeout makes them take turns, and positions stay
// exact for all of them because the counts behind them live in the file.

#include <memory>
#include <string>

#include "server/store/store.h"

namespace ranking::sqlite {

// Opens (creating when missing) the database file and brings its schema to
// the current version. Null with a one-line reason when it can't.
std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error);

}  // namespace ranking::sqlite
