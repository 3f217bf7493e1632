#pragma once
// The runtime's choice of audio: real playback for the window, a simulated
// one on the manual clock for the headless driver and tests. Only one audio
// may exist at a time: SDL_mixer is process-wide.

#include <memory>

#include "engine/audio/audio.h"

namespace engine {

class Clock;
class EventQueue;
class Folders;
class Trace;

// Plays through the sound card, opened when the first sound loads. Without
// one it logs a line and falls back to the simulated audio on `realClock`,
// so the app never fails for want of sound.
std::unique_ptr<Audio> makeMixerAudio(const Clock& realClock, EventQueue& events, const Folders& folders, Trace& trace);

// Plays nothing and opens no sound device; every channel keeps time on
// `clock` and its completions come out of update().
std::unique_ptr<Audio> makeSimulatedAudio(const Clock& clock, const Folders& folders, Trace& trace);

}  // namespace engine
