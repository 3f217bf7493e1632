#pragma once
// A sound decoded whole into SDL_mixer's output format. Both backends share
// it: the mixer plays the samples, the simulated backend only needs their length.

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace engine {

class Sound {
public:
    Sound(std::string resourcePath, Mix_Chunk* chunk, double durationMs);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The path as the app named it, for the trace.
    const std::string& resourcePath() const { return resourcePath_; }
    Mix_Chunk* chunk() const { return chunk_; }
    double durationMs() const { return durationMs_; }

private:
    std::string resourcePath_;
    Mix_Chunk* chunk_;
    double durationMs_;
};

// Needs an open mixer device (it decodes to the device's format). Null, with
// the reason in `error`, when the file can't be decoded.
SoundHandle decodeSound(const std::filesystem::path& file, const std::string& resourcePath, std::string& error);

}  // namespace engine
