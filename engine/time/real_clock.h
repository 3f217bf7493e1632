#pragma once
// Wall-clock time, for the windowed app's loop.

#include <cstdint>

#include "engine/common/clock.h"

namespace engine {

class RealClock final : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    uint64_t startCounter_;
};

}  // namespace engine
