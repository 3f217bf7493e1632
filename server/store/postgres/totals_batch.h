#pragma once
// Reported totals, many in one transaction with a fixed number of
// statements, however many reports: the players' rows locked at once, the
// counts and arrival numbers changed once for all, the players' rows
// updated at once. Reports are taken in their order, as if each were its
// own transaction: a player reported twice moves twice.

#include <cstdint>
#include <pqxx/pqxx>
#include <vector>

#include "server/store/store.h"

namespace ranking::postgres {

struct TotalsReport {
    PlayerId id = 0;
    int64_t totalScore = 0;
    int64_t levelReached = 0;
};

// Writes the reports in `tx`, which the caller commits; for each, whether
// its player was there.
std::vector<bool> reportTotalsBatch(pqxx::work& tx, const std::vector<TotalsReport>& reports);

}  // namespace ranking::postgres
