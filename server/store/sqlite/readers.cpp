/*
 * Gives each thread a number on its first read and picks its slot by remainder.
 */
#include "server/store/sqlite/readers.h"

#include <atomic>

namespace ranking::sqlite {

Readers::Slot& Readers::mine() {
    static std::atomic<unsigned> threadsSeen{0};
    thread_local const unsigned number = threadsSeen.fetch_add(1, std::memory_order_relaxed);
    return slots_[number % kSlots];
}

}  // namespace ranking::sqlite
