#pragma once
// The embedded backend: one SQLite file in WAL mode, no set-up.
//
// Threads: SQLite lets one writer in at a time, so every write goes to one
// writer thread, which takes all the writes queued meanwhile into one
// transaction, each in a savepoint of its own (group commit, write_queue.h):
// a write that fails undoes itself alone, and every caller returns once its
// batch committed. Reads run on the calling thread's own connection
// (readers.h); WAL lets them run beside the writer and each other. Other
// processes may open the same file: the busy timeout makes them take turns,
// and positions stay exact for all of them because the counts behind them
// live in the file.

#include <memory>
#include <string>

#include "server/store/store.h"

namespace ranking::sqlite {

// Opens (creating when missing) the database file and brings its schema to
// the current version. Null with a one-line reason when it can't.
std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error);

}  // namespace ranking::sqlite
