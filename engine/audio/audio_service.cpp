#include "engine/audio/audio_service.h"

#include <algorithm>

#include "engine/audio/sound.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend, const Folders& folders, Trace& trace)
    : folders_(folders), trace_(trace), backend_(std::move(backend)) {
    backend_->setEndedListener([this](int channel, uint64_t playId) { onEnded(channel, playId); });
}

SoundHandle AudioService::loadSound(const std::string& resourcePath) {
    const auto file = folders_.resolve(Folder::Resource, resourcePath);
    if (!file || !folders_.exists(Folder::Resource, resourcePath)) {
        trace_.log("sound not found: \"" + resourcePath + "\"");
        return nullptr;
    }
    std::string error;
    auto sound = decodeSound(*file, resourcePath, error);
    if (!sound) trace_.log("sound can't be decoded: \"" + resourcePath + "\": " + error);
    return sound;
}

int AudioService::freeChannel() const {
    for (int channel = reserved_ + 1; channel <= kChannelCount; ++channel)
        if (!channels_[channel].sound) return channel;
    return 0;
}

int AudioService::play(const SoundHandle& sound, PlayOptions options) {
    if (!sound) return 0;
    if (options.channel != 0 && !isChannel(options.channel)) {
        trace_.log("no audio channel " + std::to_string(options.channel));
        return 0;
    }
    // SDL_mixer would halt and replace a busy channel; the app relies on the refusal.
    const int channel = options.channel != 0 ? options.channel : freeChannel();
    if (channel == 0 || channels_[channel].sound) return 0;

    const uint64_t playId = ++lastPlayId_;
    const int loops = std::max(options.loops, -1);
    if (!backend_->start(channel, *sound, loops, std::max(options.fadeInMs, 0), playId)) {
        trace_.log("sound can't be played: \"" + sound->resourcePath() + "\"");
        return 0;
    }
    channels_[channel] = {sound, std::move(options.onComplete), playId, false};
    trace_.event("sound", {{"file", sound->resourcePath()}, {"channel", channel}});
    return channel;
}

void AudioService::pause(int channel) {
    if (!isPlaying(channel) || channels_[channel].paused) return;
    backend_->pause(channel);
    channels_[channel].paused = true;
    trace_.event("pause", {{"channel", channel}});
}

void AudioService::resume(int channel) {
    if (!isPaused(channel)) return;
    backend_->resume(channel);
    channels_[channel].paused = false;
    trace_.event("resume", {{"channel", channel}});
}

void AudioService::stop(int channel) {
    if (!isPlaying(channel)) return;
    backend_->halt(channel);
    finish(channel, false);
}

bool AudioService::isPlaying(int channel) const {
    return isChannel(channel) && channels_[channel].sound;
}

bool AudioService::isPaused(int channel) const {
    return isPlaying(channel) && channels_[channel].paused;
}

void AudioService::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, kChannelCount);
}

void AudioService::onEnded(int channel, uint64_t playId) {
    // A report may come after the play was stopped and the channel reused.
    if (isPlaying(channel) && channels_[channel].playId == playId) finish(channel, true);
}

// The channel is free at once; its call waits for update(), so no caller of
// stop() and no backend report runs app code in the middle of its own work.
void AudioService::finish(int channel, bool completed) {
    Channel& ended = channels_[channel];
    if (ended.onComplete) due_.push_back({std::move(ended.onComplete), {channel, completed}});
    ended = {};
}

void AudioService::update() {
    backend_->poll();
    // Completions that a completion causes (it stops another channel) wait for the next frame.
    auto due = std::move(due_);
    due_.clear();
    for (auto& call : due) call.onComplete(call.completion);
}

}  // namespace engine
