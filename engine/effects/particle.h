#pragma once
// One particle: how it was born, and where it is now. Everything about it
// follows from its age in closed form, so its path is the same at any frame
// rate and a frame that comes late moves nothing off course.

#include "engine/common/affine.h"
#include "engine/effects/particle_type.h"
#include "engine/effects/random.h"

namespace engine {

struct Particle {
    // Owned by the emitter's stream, which outlives its particles.
    const ParticleType* type = nullptr;
    double bornMs = 0;
    Point start, velocity;
    float startAlpha = 1, startScale = 1, startRotation = 0;

    // As of the last update.
    Point position;
    float alpha = 1, scale = 1, rotation = 0;
};

// A particle born at `at` at bornMs, flying along `directionDegrees`, its
// start values drawn from `random`.
Particle spawnParticle(const ParticleType& type, Point at, float directionDegrees, double bornMs, Random& random);

// Sets position, alpha, scale and rotation for nowMs; false once the particle's life is over.
bool updateParticle(Particle& particle, double nowMs);

}  // namespace engine
