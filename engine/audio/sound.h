#pragma once
// A sound as a backend holds it: decoded whole into SDL_mixer's output
// format (a chunk), opened for SDL_mixer to decode while it plays (a
// stream), or, for the simulated audio, only its length.

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Sound {
public:
    // Owns the chunk or the music it is given; both null for a length only.
    Sound(std::string resourcePath, double durationMs, bool streamed, Mix_Chunk* chunk, Mix_Music* music);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // The path as the app named it, for the trace.
    const std::string& resourcePath() const { return resourcePath_; }
    double durationMs() const { return durationMs_; }
    bool streamed() const { return streamed_; }
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }

private:
    std::string resourcePath_;
    double durationMs_;
    bool streamed_;
    Mix_Chunk* chunk_;
    Mix_Music* music_;
};

// Both need an open mixer device (a chunk is decoded to the device's format;
// SDL_mixer knows its stream decoders only then). Null, with the reason in
// `error`, when the file can't be decoded.
SoundHandle decodeSound(const std::filesystem::path& file, const std::string& resourcePath, std::string& error);
SoundHandle openStream(const std::filesystem::path& file, const std::string& resourcePath, std::string& error);

}  // namespace engine
