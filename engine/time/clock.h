#pragma once
// The loop reads time from a clock, so tests and the headless driver can run
// minutes of app time in milliseconds and every run is the same.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the app started; fractional so 30 fps frames add up exactly.
    virtual double nowMs() const = 0;
};

// Wall-clock time, for the windowed app.
class RealClock final : public Clock {
public:
    RealClock();
    double nowMs() const override;

private:
    uint64_t startCounter_;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
public:
    double nowMs() const override { return now_; }
    void advance(double ms) { now_ += ms; }

private:
    double now_ = 0;
};

}  // namespace engine
