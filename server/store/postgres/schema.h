#pragma once
// The database's schema, one script per version, brought to the current
// version under an advisory lock, so that processes starting at once apply
// each migration once.

#include <pqxx/pqxx>

namespace ranking::postgres {

// Throws StoreError for a database of a newer schema than this program's,
// and pqxx's errors for the rest.
void migrate(pqxx::connection& connection);

}  // namespace ranking::postgres
