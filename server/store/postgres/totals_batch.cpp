#include "server/store/postgres/totals_batch.h"

#include <map>
#include <set>

#include "server/store/postgres/array_text.h"
#include "server/store/postgres/count_rows.h"
#include "server/store/rank_counts.h"

namespace ranking::postgres {
namespace {

struct Place {
    int group = 0;
    int64_t total = 0;
    int64_t arrival = 0;
    int64_t levelReached = 0;
};

std::map<PlayerId, Place> lockPlayers(pqxx::work& tx, const std::vector<TotalsReport>& reports) {
    std::set<PlayerId> ids;
    for (const TotalsReport& r : reports) ids.insert(r.id);
    ArrayText idArray;
    for (PlayerId id : ids) idArray.add(id);
    std::map<PlayerId, Place> places;
    for (const pqxx::row& row : tx.exec_prepared("players_for_write", idArray.done())) {
        places[row[0].as<int64_t>()] = {row[1].as<int>(), row[2].as<int64_t>(), row[3].as<int64_t>(), 0};
    }
    return places;
}

}  // namespace

std::vector<bool> reportTotalsBatch(pqxx::work& tx, const std::vector<TotalsReport>& reports) {
    const std::map<PlayerId, Place> locked = lockPlayers(tx, reports);
    std::vector<bool> found(reports.size(), false);

    // First the moves' totals: the score counts change by them alone, and
    // each total is told how many arrive there.
    std::vector<bool> moves(reports.size(), false);
    std::map<int64_t, int64_t> arrivingAt;
    counts::Changes scores;
    std::map<PlayerId, Place> places = locked;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        auto it = places.find(reports[i].id);
        if (it == places.end()) continue;
        found[i] = true;
        Place& place = it->second;
        if (reports[i].totalScore == place.total) continue;  // the same total again keeps its place
        moves[i] = true;
        scores.addScore(place.group, place.total, -1);
        scores.addScore(place.group, reports[i].totalScore, +1);
        place.total = reports[i].totalScore;
        ++arrivingAt[place.total];
    }
    std::map<int64_t, int64_t> nextArrival = takeArrivals(tx, arrivingAt);

    // Then again in order, with the arrival numbers: the ties, and where
    // each player ends.
    counts::Changes ties;
    places = locked;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!found[i]) continue;
        Place& place = places.at(reports[i].id);
        place.levelReached = reports[i].levelReached;
        if (!moves[i]) continue;
        int64_t arrival = nextArrival.at(reports[i].totalScore)++;
        ties.addTie(place.group, place.total, place.arrival, -1);
        ties.addTie(place.group, reports[i].totalScore, arrival, +1);
        place.total = reports[i].totalScore;
        place.arrival = arrival;
    }
    ArrayText ids, totals, arrivals, levels;
    bool any = false;
    for (const auto& [id, place] : places) {
        any = true;
        ids.add(id);
        totals.add(place.total);
        arrivals.add(place.arrival);
        levels.add(place.levelReached);
    }
    if (any) tx.exec_prepared0("update_many_totals", ids.done(), totals.done(), arrivals.done(), levels.done());
    // The counts last: the rows near the top of the tries are shared by every
    // writer, and are held from here to the commit.
    applyTies(tx, ties);
    applyScores(tx, scores);
    return found;
}

}  // namespace ranking::postgres
