#pragma once
// The jet of the win rocket: its flame and smoke particle types, made once
// for the whole run, and the streams that attach them to an emitter.

#include "shell/app.h"

namespace engine {
class ParticleSystem;
}

namespace pebbleward {

// The record start-up keeps as FXLibrary: Initialize() creates "JetFlame"
// and "JetSmoke"; jet(name) attaches both to the named emitter, each type
// once (attaching again changes nothing).
ParticleLibrary lib_particle_jet(engine::ParticleSystem& particles);

}  // namespace pebbleward
