#include "engine/audio/mixer_backend.h"

#include <SDL_mixer.h>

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
    activeBackend = this;
    Mix_ChannelFinished(&MixerBackend::onChannelFinished);
}

MixerBackend::~MixerBackend() {
    // Takes SDL's audio lock, so no callback is running once it returns.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    activeBackend = nullptr;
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

bool MixerBackend::start(int channel, const Sound& sound, int loops, int fadeInMs, uint64_t playId) {
    const int target = mixerChannel(channel);
    playIds_[target] = playId;
    // No fade asked: a plain play, so SDL_mixer keeps no fade state for the channel.
    const int started = fadeInMs > 0 ? Mix_FadeInChannel(target, sound.chunk(), loops, fadeInMs)
                                     : Mix_PlayChannel(target, sound.chunk(), loops);
    return started == target;
}

void MixerBackend::pause(int channel) {
    Mix_Pause(mixerChannel(channel));
}

void MixerBackend::resume(int channel) {
    Mix_Resume(mixerChannel(channel));
}

void MixerBackend::halt(int channel) {
    Mix_HaltChannel(mixerChannel(channel));
}

}  // namespace engine
