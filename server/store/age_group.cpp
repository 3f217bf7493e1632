/*
 * Sorts an age into three bands; zero and negatives count as Under7.
 */
#include "server/store/store.h"

namespace ranking {

AgeGroup ageGroupOf(int age) {
    if (age < 7) return AgeGroup::Under7;
    if (age < 13) return AgeGroup::From7To12;
    return AgeGroup::From13;
}

}  // namespace ranking
