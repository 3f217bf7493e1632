#include "engine/audio/sound.h"

#include <SDL_mixer.h>

namespace engine {

Sound::Sound(std::string resourcePath, Mix_Chunk* chunk, double durationMs)
    : resourcePath_(std::move(resourcePath)), chunk_(chunk), durationMs_(durationMs) {}

Sound::~Sound() {
    Mix_FreeChunk(chunk_);
}

SoundHandle decodeSound(const std::filesystem::path& file, const std::string& resourcePath, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels)) {
        error = Mix_GetError();
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    const double durationMs = chunk->alen / bytesPerFrame * 1000.0 / frequency;
    return std::make_shared<Sound>(resourcePath, chunk, durationMs);
}

}  // namespace engine
