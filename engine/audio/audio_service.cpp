/*
 * Keeps a record for each channel and decides from it whether a request reaches the backend. A
 * channel is taken while its record holds a sound, paused or not. A play ends by stop() or by a
 * backend's report; both go through finish(), which empties the record and queues the completion,
 * and update() later runs what is queued. Completions therefore reach the app only if update()
 * keeps being called.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>

#include "engine/audio/sound.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"

namespace engine {

AudioService::AudioService(BackendOpener openBackend, const Folders& folders, Trace& trace)
    : folders_(folders), trace_(trace), openBackend_(std::move(openBackend)) {
    volumes_.fill(1.0);
}

// Volumes set before the backend existed are handed over here; a channel still at 1.0 needs no
// call.
AudioBackend& AudioService::backend() {
    if (backend_) return *backend_;
    backend_ = openBackend_();
    backend_->setEndedListener([this](int channel, uint64_t playId) { onEnded(channel, playId); });
    for (int channel = 1; channel <= kChannelCount; ++channel)
        if (volumes_[channel] != 1.0) backend_->setVolume(channel, volumes_[channel]);
    return *backend_;
}

SoundHandle AudioService::load(const std::string& resourcePath, bool streamed) {
    const auto file = folders_.resolve(Folder::Resource, resourcePath);
    // A missing file returns before backend() is reached, so it never causes a device to be
    // opened.
    if (!file || !folders_.exists(Folder::Resource, resourcePath)) {
        trace_.log("sound not found: \"" + resourcePath + "\"");
        return nullptr;
    }
    std::string error;
    auto sound = backend().load(*file, resourcePath, streamed, error);
    if (!sound) trace_.log("sound can't be decoded: \"" + resourcePath + "\": " + error);
    return sound;
}

// A paused stream counts too, since its channel still holds the sound.
bool AudioService::streaming() const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const Channel& c) { return c.sound && c.sound->streamed(); });
}

// The lowest free channel above the reserved ones, or 0 if there is none. With 1 reserved the
// search starts at channel 2; with all reserved it finds nothing. A caller that names a reserved
// channel can still play on it.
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
    // The mixer decodes one stream at a time.
    if (sound->streamed() && streaming()) {
        trace_.log("sound can't be played while another stream plays: \"" + sound->resourcePath() + "\"");
        return 0;
    }

    // Ids only grow and are never reused, so a report for an earlier play can't match a later one.
    // A failed start uses up its id but leaves the channel free, and its completion is never
    // called.
    const uint64_t playId = ++lastPlayId_;
    // 0 plays once, 2 plays three times, and anything below zero becomes -1, endless.
    const int loops = std::max(options.loops, -1);
    if (!backend().start(channel, *sound, loops, std::max(options.fadeInMs, 0), playId)) {
        trace_.log("sound can't be played: \"" + sound->resourcePath() + "\"");
        return 0;
    }
    channels_[channel] = {sound, std::move(options.onComplete), playId, false};
    trace_.event("sound", {{"file", sound->resourcePath()}, {"channel", channel}});
    return channel;
}

void AudioService::pause(int channel) {
    // A second pause must not reach the backend: the simulated one would add the same running time
    // twice.
    if (!isPlaying(channel) || channels_[channel].paused) return;
    backend().pause(channel);
    channels_[channel].paused = true;
    trace_.event("pause", {{"channel", channel}});
}

void AudioService::resume(int channel) {
    if (!isPaused(channel)) return;
    backend().resume(channel);
    channels_[channel].paused = false;
    trace_.event("resume", {{"channel", channel}});
}

void AudioService::stop(int channel) {
    if (!isPlaying(channel)) return;
    // The mixer reports a halted play as well, through the event queue. By then the record is
    // empty or carries a newer id, so onEnded() drops the report and the completion runs once, as
    // not completed.
    backend().halt(channel);
    finish(channel, false);
}

bool AudioService::isPlaying(int channel) const {
    return isChannel(channel) && channels_[channel].sound;
}

bool AudioService::isPaused(int channel) const {
    return isPlaying(channel) && channels_[channel].paused;
}

void AudioService::setVolume(int channel, double volume) {
    if (!isChannel(channel)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    // Compared after clamping, so asking for 1.5 on a channel at 1.0 does nothing and leaves no
    // trace event.
    if (volume == volumes_[channel]) return;
    volumes_[channel] = volume;
    if (backend_) backend_->setVolume(channel, volume);  // else once it opens
    trace_.event("volume", {{"channel", channel}, {"volume", volume}});
}

double AudioService::volume(int channel) const {
    return isChannel(channel) ? volumes_[channel] : 0.0;
}

// Affects later automatic picks only; what already plays on these channels goes on.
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
    // The callback is moved out before the record is cleared, which would otherwise destroy it.
    if (ended.onComplete) due_.push_back({std::move(ended.onComplete), {channel, completed}});
    ended = {};
}

void AudioService::update() {
    // Polled before the queue is taken, so an end found now has its completion run in this same
    // update.
    if (backend_) backend_->poll();
    // Completions that a completion causes (it stops another channel) wait for the next frame.
    auto due = std::move(due_);
    due_.clear();
    for (auto& call : due) call.onComplete(call.completion);
}

}  // namespace engine
