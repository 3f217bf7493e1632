/*
 * Defines the look of a jet's flame and smoke and hands out two callables that use them.
 * Initialize has to run before jet, because jet attaches the types by the names that Initialize
 * gave them. Both callables hold the particle system by reference, so it must outlive the returned
 * record.
 */
#include "quiz/lib_particle_jet.h"

#include "engine/effects/particle_system.h"

namespace pebbleward {

namespace {

// Speeds per second, fades and scales in their units per second, times in ms.
const engine::ParticleSettings kJetFlame{
    .image = "images/jetBurst.png",
    .width = 32,
    .height = 8,
    .speed = 200,
    .alpha = 2,  // above 1: fully opaque for a while as it fades
    .fadeOutSpeed = -3,
    .fadeOutDelayMs = 1,
    .scale = 1,
    .scaleVariation = 0.1f,
    .scaleOutSpeed = -3,
    .scaleOutDelayMs = 1,
    .weight = 0,
    .lifeMs = 250,
    .blend = engine::Blend::Add,
};

// Slower and far longer lived than the flame: 7000 ms against 250 ms, so the smoke lingers as a
// trail after its flame is gone.
const engine::ParticleSettings kJetSmoke{
    .image = "images/jetSmoke.png",
    .width = 32,
    .height = 32,
    .speed = 50,
    .alpha = 0.25f,
    .alphaVariation = 0.2f,
    .fadeInSpeed = 0.6f,
    .fadeOutSpeed = -0.4f,
    .fadeOutDelayMs = 150,
    .scale = 0.2f,
    .scaleVariation = 0.5f,
    .scaleInSpeed = 5,
    .scaleOutSpeed = -0.2f,
    .scaleOutDelayMs = 200,
    .rotation = 0,
    .rotationVariation = 360,
    .rotationSpeed = 30,
    .weight = -0.05f,  // the smoke rises
    .lifeMs = 7000,
};

}  // namespace

ParticleLibrary lib_particle_jet(engine::ParticleSystem& particles) {
    return {
        .Initialize =
            [&particles] {
                particles.createType("JetFlame", kJetFlame);
                particles.createType("JetSmoke", kJetSmoke);
            },
        .jet =
            [&particles](const std::string& emitterName) {
                // At 20 a second and 250 ms of life, about 5 flames exist at once; the smoke
                // below, living 7 seconds, builds up to about 140.
                particles.attach(emitterName, "JetFlame", {.perSecond = 20, .durationMs = 99999});
                particles.attach(emitterName, "JetSmoke", {.perSecond = 20, .durationMs = 9999});
            },
    };
}

}  // namespace pebbleward
