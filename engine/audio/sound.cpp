/*
 * Makes sounds from files and frees what SDL_mixer allocated for them. Each loader checks its file
 * and works out the length before a Sound takes ownership, so on failure the loader itself must
 * free what it loaded.
 */
#include "engine/audio/sound.h"

#include <SDL_mixer.h>

namespace engine {

Sound::Sound(std::string resourcePath, double durationMs, bool streamed, Mix_Chunk* chunk, Mix_Music* music)
    : resourcePath_(std::move(resourcePath)),
      durationMs_(durationMs),
      streamed_(streamed),
      chunk_(chunk),
      music_(music) {}

Sound::~Sound() {
    // SDL_mixer accepts a null chunk here, as streams and length-only sounds have.
    Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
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
    // A frame is one sample for every output channel. In 16-bit stereo it takes 4 bytes, so 176400
    // bytes at 44100 Hz are 44100 frames, or 1000 ms.
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    const double durationMs = chunk->alen / bytesPerFrame * 1000.0 / frequency;
    return std::make_shared<Sound>(resourcePath, durationMs, false, chunk, nullptr);
}

SoundHandle openStream(const std::filesystem::path& file, const std::string& resourcePath, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        error = Mix_GetError();
        return nullptr;
    }
    // A file that opens but holds no sound would end as it starts, and a
    // music loop restarted from its completion would then start every frame.
    const double seconds = Mix_MusicDuration(music);
    // Written as a negation so that NaN is refused along with zero and the negative value
    // SDL_mixer returns on error.
    if (!(seconds > 0)) {
        error = "no sound in it";
        Mix_FreeMusic(music);
        return nullptr;
    }
    return std::make_shared<Sound>(resourcePath, seconds * 1000.0, true, nullptr, music);
}

}  // namespace engine
