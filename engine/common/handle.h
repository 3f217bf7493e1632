#pragma once
// Handles name timers, transitions and listeners so their owner can cancel
// them. A handle of something already finished or cancelled cancels nothing.

#include <cstdint>

namespace engine {

struct Handle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Handle&) const = default;
};

}  // namespace engine
