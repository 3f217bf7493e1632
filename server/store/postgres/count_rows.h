#pragma once
// The counts behind positions (rank_counts.h) and the arrival numbers, each
// changed by one statement that takes all its rows as arrays, in key order:
// the order in which every writer locks them, so that writers never
// deadlock. Writers lock their players' rows first, then score_arrivals,
// tie_counts, score_counts, and the change counter last: the rows that every
// writer shares (the tries' upper levels, the counter) are held the least.

#include <cstdint>
#include <map>
#include <pqxx/pqxx>

#include "server/store/rank_counts.h"

namespace ranking::postgres {

// Adds the changes' score rows; rows brought to 0 are deleted.
void applyScores(pqxx::work& tx, const counts::Changes& changes);
// Adds the changes' tie rows, alike.
void applyTies(pqxx::work& tx, const counts::Changes& changes);
// For each total, the number of players arriving there: the first of the
// arrival numbers they take, in order.
std::map<int64_t, int64_t> takeArrivals(pqxx::work& tx, const std::map<int64_t, int64_t>& arrivingAt);

}  // namespace ranking::postgres
