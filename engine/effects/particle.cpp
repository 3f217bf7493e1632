#include "engine/effects/particle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kDegrees = static_cast<float>(M_PI) / 180.0f;

// A value that changes at inSpeed per second, capped at `ceiling`, until the
// out phase begins at delayMs (when outSpeed is set), and at outSpeed from
// then on; never below 0.
float phased(float start, float inSpeed, float ceiling, float outSpeed, double delayMs, double ageMs) {
    const bool fadesOut = outSpeed != 0 && ageMs > delayMs;
    const double inMs = fadesOut ? delayMs : ageMs;
    float value = start + inSpeed * static_cast<float>(inMs / 1000);
    if (inSpeed > 0) value = std::min(value, std::max(start, ceiling));
    if (fadesOut) value += outSpeed * static_cast<float>((ageMs - delayMs) / 1000);
    return std::max(value, 0.0f);
}

}  // namespace

Particle spawnParticle(const ParticleType& type, Point at, float directionDegrees, double bornMs, Random& random) {
    const ParticleSettings& s = type.settings;
    const float heading = directionDegrees * kDegrees;
    Particle p;
    p.type = &type;
    p.bornMs = bornMs;
    p.start = p.position = at;
    // Direction 0 is straight up and angles turn clockwise; y grows downwards.
    p.velocity = {s.speed * std::sin(heading), -s.speed * std::cos(heading)};
    p.startAlpha = s.alpha + s.alphaVariation * random();
    p.startScale = s.scale + s.scaleVariation * random();
    p.startRotation = s.rotation + s.rotationVariation * random() + (s.turnsWithEmitter ? directionDegrees : 0);
    return p;
}

bool updateParticle(Particle& p, double nowMs) {
    const ParticleSettings& s = p.type->settings;
    const double ageMs = nowMs - p.bornMs;
    if (ageMs >= s.lifeMs) return false;
    const float t = static_cast<float>(ageMs / 1000);
    p.position = {p.start.x + p.velocity.x * t, p.start.y + p.velocity.y * t + 0.5f * s.weight * kGravity * t * t};
    p.alpha = phased(p.startAlpha, s.fadeInSpeed, 1, s.fadeOutSpeed, s.fadeOutDelayMs, ageMs);
    p.scale = phased(p.startScale, s.scaleInSpeed, std::numeric_limits<float>::infinity(), s.scaleOutSpeed,
                     s.scaleOutDelayMs, ageMs);
    p.rotation = p.startRotation + s.rotationSpeed * t;
    return true;
}

}  // namespace engine
