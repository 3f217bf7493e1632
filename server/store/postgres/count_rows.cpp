/*
 * Turns count changes gathered in memory into batched statements inside the caller's transaction,
 * and never commits, so a rollback undoes them all. Columns travel as parallel arrays: the
 * elements at one position make one row, so a loop pass must add to each array. Score and tie
 * counts need a second statement for the rows the first one left at zero.
 */
#include "server/store/postgres/count_rows.h"

#include "server/store/postgres/array_text.h"

namespace ranking::postgres {

void applyScores(pqxx::work& tx, const counts::Changes& changes) {
    ArrayText group, level, bucket, delta;
    bool any = false;
    for (const auto& [key, d] : changes.scores) {
        // A key whose changes cancel out, such as +1 and -1, would lock and rewrite a row for
        // nothing.
        if (d == 0) continue;
        any = true;
        group.add(key.group);
        level.add(key.level);
        bucket.add(key.bucket);
        delta.add(d);
    }
    if (!any) return;
    ArrayText zeroGroup, zeroLevel, zeroBucket;
    bool zeros = false;
    for (const pqxx::row& row :
         tx.exec_prepared("add_score_counts", group.done(), level.done(), bucket.done(), delta.done())) {
        // The fourth column is the count after the change: 2 with -2 added comes back as 0.
        if (row[3].as<int64_t>() != 0) continue;
        zeros = true;
        zeroGroup.add(row[0].as<int64_t>());
        zeroLevel.add(row[1].as<int64_t>());
        zeroBucket.add(row[2].as<int64_t>());
    }
    if (zeros) tx.exec_prepared0("drop_score_counts", zeroGroup.done(), zeroLevel.done(), zeroBucket.done());
}

void applyTies(pqxx::work& tx, const counts::Changes& changes) {
    ArrayText group, total, level, bucket, delta;
    bool any = false;
    for (const auto& [key, d] : changes.ties) {
        if (d == 0) continue;
        any = true;
        group.add(key.group);
        total.add(key.total);
        level.add(key.level);
        bucket.add(key.bucket);
        delta.add(d);
    }
    if (!any) return;  // most totals are reached by few players: no tie rows at all
    ArrayText zeroGroup, zeroTotal, zeroLevel, zeroBucket;
    bool zeros = false;
    for (const pqxx::row& row :
         tx.exec_prepared("add_tie_counts", group.done(), total.done(), level.done(), bucket.done(), delta.done())) {
        // The count comes fifth here, since the total is part of the key.
        if (row[4].as<int64_t>() != 0) continue;
        zeros = true;
        zeroGroup.add(row[0].as<int64_t>());
        zeroTotal.add(row[1].as<int64_t>());
        zeroLevel.add(row[2].as<int64_t>());
        zeroBucket.add(row[3].as<int64_t>());
    }
    if (zeros) {
        tx.exec_prepared0("drop_tie_counts", zeroGroup.done(), zeroTotal.done(), zeroLevel.done(), zeroBucket.done());
    }
}

std::map<int64_t, int64_t> takeArrivals(pqxx::work& tx, const std::map<int64_t, int64_t>& arrivingAt) {
    std::map<int64_t, int64_t> first;
    if (arrivingAt.empty()) return first;
    ArrayText totals, howMany;
    for (const auto& [total, n] : arrivingAt) {
        totals.add(total);
        howMany.add(n);
    }
    for (const pqxx::row& row : tx.exec_prepared("next_arrivals", totals.done(), howMany.done())) {
        int64_t total = row[0].as<int64_t>();
        // The statement returns the last number taken: with 3 arriving and 10 returned, the first
        // is 10 - 3 + 1 = 8.
        first[total] = row[1].as<int64_t>() - arrivingAt.at(total) + 1;
    }
    return first;
}

}  // namespace ranking::postgres
