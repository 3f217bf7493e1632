#pragma once
// Own positions in time that does not grow with the place: counts kept in the
// store beside the players, changed in the same transaction as each write, so
// that every process sharing a database reads exact places.
//
// A player's place in its age group is 1 + the players with a greater total +
// those with the same total that reached it earlier. Ties go by arrival: each
// total has a counter (score_arrivals), and a player that reaches the total
// takes its next number, so at one total the smaller number came first. The
// lists sort by (total descending, arrival), which is the same order.
//
// score_counts (group, level, bucket, n) is a trie over totals in hex digits:
// at level l a bucket is total >> 4l, and n counts the group's players whose
// total lies in it. The totals greater than s are, level by level, those in
// the buckets that share s's parent bucket and have a greater last digit: at
// most 15 rows a level, 16 levels. A bucket whose last digit is 0 is never
// such a sibling, so above level 0 it is not kept; level 0 keeps every total,
// since it also gives the number of players at s itself.
//
// tie_counts (group, total, level, bucket, n) is the same trie over the
// arrival numbers of one total, from level 1 up; level 0 is a direct count
// over the players' index, at most 15 entries. Read as "ties that arrived
// after me", a last digit of 0 is again never read, so a total reached by
// fewer than 16 players in all keeps no tie rows.
//
// place = players at s or above - ties that arrived after me
//       = sum(score_counts siblings above s) + n(s) - ties after me.
//
// A write adds at most 16 rows for its new total and 15 for its arrival and
// takes as many away for the old ones. Rows that reach 0 are deleted.

#include <compare>
#include <cstdint>
#include <map>

namespace ranking::counts {

constexpr int kLevels = 16;    // hex digits of a 64-bit number
constexpr int kDigitBits = 4;  // the backends' position queries spell out 4 and 15

// The 0, 1, 2 that the store keeps for an age group.
int groupNumber(int age);

struct ScoreKey {
    int group = 0;
    int level = 0;
    int64_t bucket = 0;
    auto operator<=>(const ScoreKey&) const = default;
};

struct TieKey {
    int group = 0;
    int64_t total = 0;
    int level = 0;
    int64_t bucket = 0;
    auto operator<=>(const TieKey&) const = default;
};

// What a write does to the two tables, summed per row. The maps are in key
// order, and the backends apply them in that order, so that concurrent
// writers lock shared rows in one order and never deadlock.
struct Changes {
    std::map<ScoreKey, int64_t> scores;
    std::map<TieKey, int64_t> ties;

    // One player at `total` comes (+1) or goes (-1).
    void addScore(int group, int64_t total, int64_t delta);
    // One arrival at `total` comes or goes.
    void addTie(int group, int64_t total, int64_t arrival, int64_t delta);
    // Adds another write's changes to these (a batch sums its writes').
    void add(const Changes& other);
    // Drops the rows whose changes cancelled out.
    void dropZeros();
};

}  // namespace ranking::counts
