/*
 * Implements the Store interface on PostgreSQL through prepared statements. Reads run a single
 * statement through runRead, while writes run through runWrite and end in commitChange. A write to
 * an existing player locks its row first and computes its count changes from the locked values.
 * Reported totals take another path: they are queued to a writer thread, and each caller gets the
 * answer of its own entry in the batch. runWrite may repeat its lambda after a deadlock or a lost
 * connection, so each lambda builds its changes afresh and leaves nothing behind in captured
 * variables.
 */
#include "server/store/postgres/postgres_store.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <pqxx/pqxx>
#include <thread>
#include <utility>
#include <vector>

#include "server/store/postgres/array_text.h"
#include "server/store/postgres/calls.h"
#include "server/store/postgres/count_rows.h"
#include "server/store/postgres/pool.h"
#include "server/store/postgres/schema.h"
#include "server/store/postgres/totals_batch.h"
#include "server/store/rank_counts.h"
#include "server/store/write_queue.h"

namespace ranking::postgres {
namespace {

// Writers of reported totals, each batching on a connection of its own: a
// batch's statements run on PostgreSQL's side one row after the other, so
// several batches at once use its cores, and they share no more than the
// counts' upper rows, which each holds only for its last statements.
constexpr int kTotalsWriters = 4;

// Wall-clock milliseconds since the Unix epoch. They are stored with a photo and order the pending
// ones, so setting the clock back can put a later upload first.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The values a player's count rows were built from. To take a player out of the counts, exactly
// these must be passed back with -1; values read without the lock could be stale and leave the
// counts wrong.
struct WriteState {
    int group = 0;
    int64_t total = 0;
    int64_t arrival = 0;
};

// Reads the player with FOR UPDATE, so the row stays locked and the returned state stays true
// until the transaction ends. Nullopt means that there is no such player, and then nothing is
// locked.
std::optional<WriteState> lockPlayer(pqxx::work& tx, PlayerId id) {
    pqxx::result r = tx.exec_prepared("player_for_write", id);
    if (r.empty()) return std::nullopt;
    return WriteState{r[0][0].as<int>(), r[0][1].as<int64_t>(), r[0][2].as<int64_t>()};
}

class PostgresStore final : public Store {
public:
    PostgresStore(const std::string& uri, int poolSize) : pool_(uri, poolSize), totals_(makeTotalsWriters()) {}

    // Has to run before the store's other calls, since PostgreSQL checks that a statement's tables
    // exist when it prepares the statement.
    void migrate() { postgres::migrate(*pool_.connect()); }

    // ---- Store
    PlayerId addPlayer(const Profile& profile, const std::string& os, const std::string& tokenHash) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            int group = counts::groupNumber(profile.age);
            // A new player starts at total 0, as insert_player writes it, so it takes one arrival
            // number there and ranks behind those already at 0 in its group. There is no player
            // row to lock yet.
            int64_t arrival = takeArrivals(tx, {{0, 1}}).at(0);
            counts::Changes changes;
            changes.addTie(group, 0, arrival, +1);
            changes.addScore(group, 0, +1);
            applyTies(tx, changes);
            applyScores(tx, changes);
            PlayerId id = tx.exec_prepared1("insert_player", profile.playername, profile.country, profile.age,
                                            profile.gender, os, tokenHash, group, arrival)[0]
                              .as<int64_t>();
            commitChange(tx);
            return id;
        });
    }

    std::optional<std::string> tokenHash(PlayerId id) override {
        return runRead(pool_, [&](pqxx::nontransaction& tx) -> std::optional<std::string> {
            pqxx::result r = tx.exec_prepared("token_hash", id);
            if (r.empty()) return std::nullopt;
            return r[0][0].as<std::string>();
        });
    }

    // The columns are read by index, in the order of the select list of the "player" statement; a
    // change to one needs the same change to the other.
    std::optional<StoredPlayer> player(PlayerId id) override {
        return runRead(pool_, [&](pqxx::nontransaction& tx) -> std::optional<StoredPlayer> {
            pqxx::result r = tx.exec_prepared("player", id);
            if (r.empty()) return std::nullopt;
            const pqxx::row row = r[0];
            StoredPlayer stored;
            stored.profile = {row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>(),
                              row[3].as<std::string>()};
            stored.os = row[4].as<std::string>();
            stored.withPhoto = row[5].as<int>();
            stored.totalScore = row[6].as<int64_t>();
            stored.levelReached = row[7].as<int64_t>();
            stored.photoServed = row[8].as<bool>();
            return stored;
        });
    }

    bool saveProfile(PlayerId id, const Profile& profile, int withPhoto) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            std::optional<WriteState> state = lockPlayer(tx, id);
            if (!state) return false;
            int group = counts::groupNumber(profile.age);
            // Arrival numbers are counted per total and not per group, so the old number can be
            // kept in the new group without clashing. For a player with total 100 going from group
            // 0 to group 1, the score rows (0, level 0, bucket 100) and (0, level 1, bucket 6)
            // lose one, and the same buckets of group 1 gain one. Without a change of group the
            // counts are not touched.
            if (group != state->group) {
                // The player moves to another group's ranking with its total and arrival.
                counts::Changes changes;
                changes.addScore(state->group, state->total, -1);
                changes.addScore(group, state->total, +1);
                changes.addTie(state->group, state->total, state->arrival, -1);
                changes.addTie(group, state->total, state->arrival, +1);
                applyTies(tx, changes);
                applyScores(tx, changes);
            }
            tx.exec_prepared0("update_profile", id, profile.playername, profile.country, profile.age, profile.gender,
                              withPhoto, group);
            commitChange(tx);
            return true;
        });
    }

    // Returns false when the player doesn't exist. With four writers, player 10 goes to the queue
    // at index 2 each time, which also keeps one player's reports in a single queue.
    bool reportTotals(PlayerId id, int64_t totalScore, int64_t levelReached) override {
        // A player's reports always go to the same writer, so that two
        // writers never wait for each other's players.
        return totals_[static_cast<std::size_t>(id) % totals_.size()]->run({id, totalScore, levelReached});
    }

    bool deletePlayer(PlayerId id) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            std::optional<WriteState> state = lockPlayer(tx, id);
            if (!state) return false;
            // Only the counts give the player back; its arrival number is not reused. The gap does
            // no harm, because a place comes from counting the later arrivals and not from
            // subtracting their numbers.
            counts::Changes changes;
            changes.addScore(state->group, state->total, -1);
            changes.addTie(state->group, state->total, state->arrival, -1);
            applyTies(tx, changes);
            applyScores(tx, changes);
            tx.exec_prepared0("delete_photo", id);
            tx.exec_prepared0("delete_player", id);
            commitChange(tx);
            return true;
        });
    }

    // Adds all the players in one transaction, so either all of them appear or none. The i-th
    // element of each array belongs to the i-th player, so every array must get exactly one value
    // per turn of the loop.
    void seedPlayers(const std::vector<SeededPlayer>& players) override {
        if (players.empty()) return;
        runWrite(pool_, [&](pqxx::work& tx) {
            std::vector<int64_t> ids;
            // The ids are drawn before the insert, so that they can be bound as an array beside
            // the other columns. Sorting them then gives the players ascending ids in the order of
            // the input.
            for (const pqxx::row& row : tx.exec_prepared("reserve_ids", static_cast<int64_t>(players.size()))) {
                ids.push_back(row[0].as<int64_t>());
            }
            std::sort(ids.begin(), ids.end());

            // Counts in the order every writer takes them: arrivals, ties, scores.
            std::map<int64_t, int64_t> perTotal;
            // One block of arrival numbers is taken per distinct total: three players at 500 make
            // a single request for 3 numbers.
            for (const SeededPlayer& p : players) ++perTotal[p.totalScore];
            std::map<int64_t, int64_t> nextOf = takeArrivals(tx, perTotal);

            counts::Changes changes;
            ArrayText id, name, country, age, gender, os, total, level, group, arrival;
            for (std::size_t i = 0; i < players.size(); ++i) {
                const SeededPlayer& p = players[i];
                int g = counts::groupNumber(p.profile.age);
                // Hands out the total's block one number at a time. If the block for 500 starts at
                // 8, its three players get 8, 9 and 10, so at equal totals the earlier one in the
                // input ranks higher.
                int64_t a = nextOf[p.totalScore]++;
                changes.addTie(g, p.totalScore, a, +1);
                changes.addScore(g, p.totalScore, +1);
                id.add(ids[i]);
                name.add(p.profile.playername);
                country.add(p.profile.country);
                age.add(p.profile.age);
                gender.add(p.profile.gender);
                os.add(p.os);
                total.add(p.totalScore);
                level.add(p.levelReached);
                group.add(g);
                arrival.add(a);
            }
            applyTies(tx, changes);
            applyScores(tx, changes);
            tx.exec_prepared0("seed_players", id.done(), name.done(), country.done(), age.done(), gender.done(),
                              os.done(), total.done(), level.done(), group.done(), arrival.done());
            commitChange(tx);
            return true;
        });
    }

    // Replaces the photo the player had, if there was one. An unapproved upload over an approved
    // photo also sets photo_served to false, so no photo is served until the new one is approved.
    // The flag and the photo change in one transaction and under the player's lock, so they keep
    // agreeing.
    bool storePhoto(PlayerId id, const std::string& jpeg, bool approved) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            if (!lockPlayer(tx, id)) return false;
            tx.exec_prepared0("set_photo_served", id, approved);
            // The bytes go as binary data with their length, since a JPEG holds zero bytes that
            // would end a text parameter early.
            tx.exec_prepared0("store_photo", id, pqxx::binarystring(jpeg.data(), jpeg.size()), approved, nowMs());
            commitChange(tx);
            return true;
        });
    }

    // Nullopt covers an unknown player, a player without a photo and a photo still waiting for
    // approval alike.
    std::optional<std::string> servedPhoto(PlayerId id) override {
        return runRead(pool_, [&](pqxx::nontransaction& tx) -> std::optional<std::string> {
            pqxx::result r = tx.exec_prepared("served_photo", id);
            if (r.empty()) return std::nullopt;
            return pqxx::binarystring(r[0][0]).str();
        });
    }

    std::vector<PendingPhoto> pendingPhotos() override {
        return runRead(pool_, [&](pqxx::nontransaction& tx) {
            std::vector<PendingPhoto> pending;
            for (const pqxx::row& row : tx.exec_prepared("pending_photos")) {
                pending.push_back({row[0].as<int64_t>(), row[1].as<int64_t>()});
            }
            return pending;
        });
    }

    bool approvePhoto(PlayerId id) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            // The player's lock makes an approval and an upload for the same player run one after
            // the other, in the same lock order as storePhoto: the player first, then the photo.
            if (!lockPlayer(tx, id)) return false;
            // No affected row means that the player has no photo or that it is already approved;
            // the flag is then left as it is.
            if (tx.exec_prepared("approve_photo", id).affected_rows() == 0) return false;
            tx.exec_prepared0("set_photo_served", id, true);
            commitChange(tx);
            return true;
        });
    }

    bool rejectPhoto(PlayerId id) override {
        return runWrite(pool_, [&](pqxx::work& tx) {
            if (!lockPlayer(tx, id)) return false;
            // A pending photo is the player's only one, so nothing was served.
            if (tx.exec_prepared("reject_photo", id).affected_rows() == 0) return false;
            commitChange(tx);
            return true;
        });
    }

    std::vector<RankedPlayer> list(const ListQuery& q) override {
        // Answered without a query, as PostgreSQL raises an error for a negative LIMIT.
        if (q.limit <= 0) return {};
        return runRead(pool_, [&](pqxx::nontransaction& tx) {
            pqxx::result r = q.kind == ListQuery::Kind::All ? tx.exec_prepared("list_all", q.limit)
                             : q.kind == ListQuery::Kind::AgeGroup
                                 ? tx.exec_prepared("list_group", static_cast<int>(q.group), q.limit)
                                 : tx.exec_prepared("list_country", q.country, q.limit);
            std::vector<RankedPlayer> rows;
            rows.reserve(r.size());
            for (const pqxx::row& row : r) {
                RankedPlayer ranked;
                ranked.id = row[0].as<int64_t>();
                ranked.profile = {row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<int>(),
                                  row[4].as<std::string>()};
                ranked.totalScore = row[5].as<int64_t>();
                ranked.photoServed = row[6].as<bool>();
                rows.push_back(std::move(ranked));
            }
            return rows;
        });
    }

    int64_t changeCount() override {
        return runRead(pool_,
                       [](pqxx::nontransaction& tx) { return tx.exec_prepared1("change_count")[0].as<int64_t>(); });
    }

    std::optional<int64_t> position(PlayerId id, AgeGroup group) override {
        return runRead(pool_, [&](pqxx::nontransaction& tx) -> std::optional<int64_t> {
            pqxx::result r = tx.exec_prepared("position", id, static_cast<int>(group));
            // No row means that the player doesn't exist or is in another group. A null comes from
            // the statement when the player's total has no level 0 count row: that subquery is
            // then null, and so is the whole sum.
            if (r.empty() || r[0][0].is_null()) return std::nullopt;
            return r[0][0].as<int64_t>();
        });
    }

private:
    using TotalsQueue = WriteQueue<TotalsReport, bool>;

    // Runs while the constructor is still initialising totals_, so the callbacks may use pool_,
    // which is ready by then, but not totals_. They hold `this`, so the store has to stay at one
    // address.
    std::vector<std::unique_ptr<TotalsQueue>> makeTotalsWriters() {
        std::vector<std::unique_ptr<TotalsQueue>> writers;
        for (int i = 0; i < kTotalsWriters; ++i) {
            writers.push_back(
                std::make_unique<TotalsQueue>([this](std::vector<TotalsQueue::Entry>& batch) { runTotals(batch); }));
        }
        return writers;
    }

    // The batch's reports in one transaction. When the database refuses it,
    // each report goes again alone, so that only the one at fault fails.
    void runTotals(std::vector<TotalsQueue::Entry>& batch) {
        std::vector<TotalsReport> reports;
        // Copied in batch order, since the answers are matched to the entries by index.
        for (const TotalsQueue::Entry& entry : batch) reports.push_back(entry.write);
        try {
            std::vector<bool> found = runWrite(pool_, [&](pqxx::work& tx) {
                std::vector<bool> answers = reportTotalsBatch(tx, reports);
                commitChange(tx);
                return answers;
            });
            // Results are set only after runWrite has returned, so no caller is told of success
            // for a transaction that didn't commit.
            for (std::size_t i = 0; i < batch.size(); ++i) batch[i].result = found[i];
        } catch (const Refused&) {
            // A lone report has nothing to be separated from, so its error goes to the queue as it
            // is. In a batch of three where the second is refused, nothing of the shared
            // transaction remains; then the first and third commit on their own, and the second
            // gets the error.
            if (batch.size() == 1) throw;
            for (TotalsQueue::Entry& entry : batch) {
                try {
                    entry.result = runWrite(pool_, [&](pqxx::work& tx) {
                        bool there = reportTotalsBatch(tx, {entry.write})[0];
                        commitChange(tx);
                        return there;
                    });
                } catch (const StoreError&) {
                    // Kept in the entry and not thrown, so that the reports after it still get
                    // their turn.
                    entry.error = std::current_exception();
                }
            }
        }
    }

    Pool pool_;
    std::vector<std::unique_ptr<TotalsQueue>> totals_;  // last: their threads write through the pool
};

// One connection for each of the service's threads (one a core), and one for
// each writer of totals.
int defaultPoolSize() {
    // May be 0 when the count is unknown, and the clamp turns that into 4. With four writers the
    // pool has 8 connections then, 12 on 8 cores and at most 68.
    unsigned threads = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(threads, 4u, 64u)) + kTotalsWriters;
}

}  // namespace

// On failure `error` is set and null returned; on success `error` is left untouched. The store is
// handed out only after the migration. A StoreError's text is passed on whole, while other
// exceptions are cut to their first line, as PostgreSQL's messages can run over several.
std::unique_ptr<Store> openPostgresStore(const std::string& uri, std::string& error) {
    try {
        auto store = std::make_unique<PostgresStore>(uri, defaultPoolSize());
        store->migrate();
        return store;
    } catch (const StoreError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = "postgresql: " + firstLine(e.what());
    }
    return nullptr;
}

}  // namespace ranking::postgres
