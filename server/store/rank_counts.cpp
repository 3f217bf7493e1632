/*
 * Turns a player's coming to or leaving a total into changes per count row, held in memory until a
 * backend applies them. Opposite changes to one row add up to zero, which dropZeros removes.
 */
#include "server/store/rank_counts.h"

#include "server/store/store.h"

namespace ranking::counts {

int groupNumber(int age) {
    return static_cast<int>(ageGroupOf(age));
}

// Total 517 (hex 205) changes bucket 517 at level 0 and bucket 2 at level 2; level 1 is skipped,
// as its bucket 32 ends in digit 0, and level 3 ends the loop.
void Changes::addScore(int group, int64_t total, int64_t delta) {
    scores[{group, 0, total}] += delta;
    for (int level = 1; level < kLevels; ++level) {
        int64_t bucket = total >> (kDigitBits * level);
        if (bucket == 0) break;  // every digit above is 0 too
        if ((bucket & 15) != 0) scores[{group, level, bucket}] += delta;
    }
}

// An arrival below 16 adds nothing; arrival 18 adds bucket 1 at level 1.
void Changes::addTie(int group, int64_t total, int64_t arrival, int64_t delta) {
    for (int level = 1; level < kLevels; ++level) {
        int64_t bucket = arrival >> (kDigitBits * level);
        if (bucket == 0) break;
        if ((bucket & 15) != 0) ties[{group, total, level, bucket}] += delta;
    }
}

void Changes::add(const Changes& other) {
    for (const auto& [key, delta] : other.scores) scores[key] += delta;
    for (const auto& [key, delta] : other.ties) ties[key] += delta;
}

void Changes::dropZeros() {
    std::erase_if(scores, [](const auto& kv) { return kv.second == 0; });
    std::erase_if(ties, [](const auto& kv) { return kv.second == 0; });
}

}  // namespace ranking::counts
