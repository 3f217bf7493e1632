#pragma once
// A named source of particles, placed in the effects layer. Particle types
// attach to it as streams; while it runs, each stream emits at its rate for
// its duration, after its delay. Its particles live in the layer's frame, not
// the emitter's: moving the emitter moves where new ones are born, and those
// already flying go on as they were, also after the emitter stops.
//
// Times come from the effects system's clock (ms); rates are per second.
// Emitters are made and stepped by a ParticleSystem on the event thread and
// live as long as it does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/effects/particle.h"

namespace engine {

class Clock;
class Viewport;

struct EmitterSettings {
    float x = 0, y = 0;
    float direction = 0;  // degrees: 0 straight up, clockwise
    // Whether the emitter itself shows, as a small ring where it is (to place
    // it while building a screen); its particles show either way.
    bool visible = false;
    // Whether its streams start over once the longest has ended; otherwise it stops then.
    bool looping = false;
};

struct Stream {
    float perSecond = 0;
    double durationMs = 0;
    double delayMs = 0;  // after each start of the emitter (and of each loop)
};

// What every emitter of a system shares.
struct ParticleWorld {
    const Clock& clock;
    Random& random;
    // The screen, for particles that die off it; it may change with the window.
    const Viewport& viewport;
};

class Emitter : public DisplayObject {
public:
    Emitter(std::string name, const EmitterSettings& settings, const ParticleWorld& world);

    const char* kind() const override { return "emitter"; }
    // name, running, live.
    void describe(nlohmann::json& out) const override;

    const std::string& name() const { return name_; }
    float direction;
    bool markerVisible;
    bool looping;

    // False when this type is attached already: each type once per emitter.
    // A stream attached while the emitter runs begins now, not in the past.
    bool attach(std::shared_ptr<const ParticleType> type, Stream stream);
    // Starts every stream from now; nothing changes when it runs already.
    void start();
    // No more particles are born; those alive live out their lives.
    void stop();
    bool running() const { return running_; }

    size_t live() const { return particles_.size(); }
    // The particles alive, oldest (drawn lowest) first.
    const std::vector<Particle>& particles() const { return particles_; }

    // Emits what is due by the clock's now and moves every particle there.
    void step();

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;

private:
    struct Attached {
        std::shared_ptr<const ParticleType> type;
        Stream stream;
        // Particles due so far in this cycle, born or skipped.
        uint64_t due = 0;
    };
    void emit(double nowMs);
    void emitDue(Attached& a, double nowMs);
    uint64_t dueBy(const Attached& a, double nowMs) const;
    double cycleMs() const;
    bool offScreen(const Particle& p) const;

    std::string name_;
    const ParticleWorld& world_;
    std::vector<Attached> streams_;
    bool running_ = false;
    double cycleStartMs_ = 0;
    // Reused frame after frame: a steady stream allocates nothing.
    std::vector<Particle> particles_;
};

}  // namespace engine
