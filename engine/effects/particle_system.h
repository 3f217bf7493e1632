#pragma once
// Particle types and emitters by name, for the whole run. Names are unique:
// a second creation under a name that exists is refused with one log line,
// and the first stays as it was. Emitters are placed in the layer given
// (which draws them above the screens) and stepped together once a frame.
//
// Everything runs on the event thread; times come from the clock (ms).

#include <map>
#include <memory>
#include <string>

#include "engine/effects/emitter.h"

namespace engine {

class Graphics;
class Group;
class Trace;

class ParticleSystem {
public:
    // `viewport` is read at every step, so it may change (a resized window).
    ParticleSystem(Group& layer, Graphics& graphics, const Clock& clock, const Viewport& viewport, Trace& trace);

    bool createType(const std::string& name, ParticleSettings settings);
    // Null for a name never created.
    std::shared_ptr<const ParticleType> type(const std::string& name) const;

    // The new emitter, not yet running; null when the name is taken.
    std::shared_ptr<Emitter> createEmitter(const std::string& name, const EmitterSettings& settings);
    // Null for a name never created.
    std::shared_ptr<Emitter> emitter(const std::string& name) const;

    // False when either name is unknown (logged) or the type is attached to
    // that emitter already (not logged: attaching again is how a caller
    // makes sure).
    bool attach(const std::string& emitter, const std::string& type, Stream stream);

    // Replaces the random generator (tests: a fixed sequence).
    void setRandom(Random random) { random_ = std::move(random); }

    // Every emitter emits what is due and moves its particles to the clock's now.
    void step();

private:
    Group& layer_;
    Graphics& graphics_;
    Trace& trace_;
    Random random_ = seededRandom();
    ParticleWorld world_;
    std::map<std::string, std::shared_ptr<const ParticleType>> types_;
    std::map<std::string, std::shared_ptr<Emitter>> emitters_;
};

}  // namespace engine
