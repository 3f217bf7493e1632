#pragma once
// Every statement of the store, by name, prepared on each connection when it
// opens, so that a call binds values and never sends SQL text.

#include <pqxx/pqxx>

namespace ranking::postgres {

void prepareStatements(pqxx::connection& connection);

}  // namespace ranking::postgres
