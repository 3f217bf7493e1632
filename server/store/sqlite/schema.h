#pragma once
// The SQLite file's schema, one script per version, brought to the current
// version when a store opens it.

#include "server/store/sqlite/connection.h"

namespace ranking::sqlite {

// Puts the file in WAL mode (it stays so) and applies the versions it lacks,
// in one transaction. Throws StoreError, also for a file of a newer schema
// than this program's.
void prepareSchema(Connection& writer);

}  // namespace ranking::sqlite
