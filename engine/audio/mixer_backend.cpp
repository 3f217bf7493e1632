#include "engine/audio/mixer_backend.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/mixer_device.h"
#include "engine/audio/sound.h"
#include "engine/common/event_queue.h"

namespace engine {

namespace {

// Our channels count from 1, SDL_mixer's from 0; these two are the only crossing.
int mixerChannel(int channel) {
    return channel - 1;
}
int engineChannel(int index) {
    return index + 1;
}

std::atomic<MixerBackend*> activeBackend{nullptr};

}  // namespace

MixerBackend::MixerBackend(std::unique_ptr<MixerDevice> device, EventQueue& events)
    : device_(std::move(device)), events_(events) {
    volumes_.fill(MIX_MAX_VOLUME);
    activeBackend = this;
    Mix_ChannelFinished(&MixerBackend::onChannelFinished);
    Mix_HookMusicFinished(&MixerBackend::onMusicFinished);
}

MixerBackend::~MixerBackend() {
    // Each takes SDL's audio lock, so no callback is running once they return.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    activeBackend = nullptr;
}

std::shared_ptr<Sound> MixerBackend::load(const std::filesystem::path& file, const std::string& resourcePath,
                                          bool streamed, std::string& error) {
    return streamed ? openStream(file, resourcePath, error) : decodeSound(file, resourcePath, error);
}

// On the audio thread, or inside Mix_HaltChannel: only hand the news to the event thread.
void MixerBackend::onChannelFinished(int index) {
    MixerBackend* self = activeBackend;
    if (!self || index < 0 || index >= Audio::kChannelCount) return;
    const uint64_t playId = self->playIds_[index];
    self->events_.post([listener = std::weak_ptr(self->listener_), channel = engineChannel(index), playId] {
        if (auto alive = listener.lock()) (*alive)(channel, playId);
    });
}

// SDL_mixer's one music stream, so the same report as a channel's, for the channel it plays on.
void MixerBackend::onMusicFinished() {
    MixerBackend* self = activeBackend;
    if (self && self->streamChannel_ != 0) onChannelFinished(mixerChannel(self->streamChannel_));
}

bool MixerBackend::start(int channel, const Sound& sound, int loops, int fadeInMs, uint64_t playId) {
    const int target = mixerChannel(channel);
    playIds_[target] = playId;
    if (sound.streamed()) return startStream(channel, sound, loops, fadeInMs);
    if (channel == streamChannel_) streamChannel_ = 0;
    // No fade asked: a plain play, so SDL_mixer keeps no fade state for the channel.
    const int started = fadeInMs > 0 ? Mix_FadeInChannel(target, sound.chunk(), loops, fadeInMs)
                                     : Mix_PlayChannel(target, sound.chunk(), loops);
    return started == target;
}

bool MixerBackend::startStream(int channel, const Sound& sound, int loops, int fadeInMs) {
    streamChannel_ = channel;
    Mix_VolumeMusic(volumes_[mixerChannel(channel)]);
    // SDL_mixer counts a stream's plays, not its repeats.
    const int plays = loops < 0 ? -1 : loops + 1;
    const int started =
        fadeInMs > 0 ? Mix_FadeInMusic(sound.music(), plays, fadeInMs) : Mix_PlayMusic(sound.music(), plays);
    if (started == 0) return true;
    streamChannel_ = 0;
    return false;
}

void MixerBackend::pause(int channel) {
    if (channel == streamChannel_)
        Mix_PauseMusic();
    else
        Mix_Pause(mixerChannel(channel));
}

void MixerBackend::resume(int channel) {
    if (channel == streamChannel_)
        Mix_ResumeMusic();
    else
        Mix_Resume(mixerChannel(channel));
}

void MixerBackend::halt(int channel) {
    if (channel != streamChannel_) {
        Mix_HaltChannel(mixerChannel(channel));
        return;
    }
    Mix_HaltMusic();  // reports through onMusicFinished while it is still the stream's channel
    streamChannel_ = 0;
}

void MixerBackend::setVolume(int channel, double volume) {
    const int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    volumes_[mixerChannel(channel)] = level;
    Mix_Volume(mixerChannel(channel), level);
    // The stream has a volume of its own; it follows its channel's.
    if (channel == streamChannel_) Mix_VolumeMusic(level);
}

}  // namespace engine
