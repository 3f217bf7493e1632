#pragma once
// The loop reads time from a clock, so tests and the headless driver can run
// minutes of app time in milliseconds and every run is the same.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the app started.
    virtual double nowMs() const = 0;
};

// Time that moves only when told to.
//
// Fixed frames are counted, not summed, and each frame's time is rounded to
// a whole 1/1024 ms. Summed, 1000/30 drifts (fifteen frames read
// 499.99999999999994 and an effect due at 500 ms ends a frame late); and
// since every reading is a binary fraction, a delay of whole milliseconds
// added to one reading lands exactly on a later frame's reading.
class ManualClock final : public Clock {
public:
    static constexpr int64_t kTicksPerMs = 1024;

    double nowMs() const override {
        const int64_t ticks =
            (static_cast<int64_t>(frames_) * 1000 * kTicksPerMs * 2 + framesPerSecond_) / (2 * framesPerSecond_);
        return freeMs_ + static_cast<double>(ticks) / kTicksPerMs;
    }

    // Fixed frames at this whole rate from now on; the time already passed stays.
    void setFrameRate(int framesPerSecond) {
        freeMs_ = nowMs();
        frames_ = 0;
        framesPerSecond_ = framesPerSecond;
    }
    void advanceFrame() { ++frames_; }
    // Any stretch of time, such as the real time a window's frame took.
    void advance(double ms) { freeMs_ += ms; }

private:
    double freeMs_ = 0;
    uint64_t frames_ = 0;
    int framesPerSecond_ = 30;
};

}  // namespace engine
