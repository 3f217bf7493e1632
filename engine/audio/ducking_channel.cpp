#include "engine/audio/ducking_channel.h"

namespace engine {

DuckingChannel::DuckingChannel(Audio& audio, int channel, int ducked, double lowered)
    : audio_(audio), channel_(channel), ducked_(ducked), lowered_(lowered) {}

DuckingChannel::~DuckingChannel() {
    lifetime_.reset();
    audio_.stop(channel_);
    comeBack();
}

int DuckingChannel::play(const SoundHandle& sound, std::function<void(const AudioCompletion&)> onComplete) {
    audio_.stop(channel_);
    PlayOptions options{.channel = channel_};
    options.onComplete = [this, alive = std::weak_ptr(lifetime_),
                          onComplete = std::move(onComplete)](const AudioCompletion& completion) {
        if (!alive.lock()) return;
        if (onComplete) onComplete(completion);
        // The completion may have played the next sound: then the other channel stays down.
        if (!playing()) comeBack();
    };
    const int started = audio_.play(sound, std::move(options));
    if (started == 0) {
        comeBack();
        return 0;
    }
    if (!before_) {
        before_ = audio_.volume(ducked_);
        audio_.setVolume(ducked_, *before_ * lowered_);
    }
    return started;
}

// The other channel comes back with the stopped sound's completion, on the
// next update: a sound played in the same moment keeps it down.
void DuckingChannel::stop() {
    audio_.stop(channel_);
}

void DuckingChannel::comeBack() {
    if (!before_) return;
    audio_.setVolume(ducked_, *before_);
    before_.reset();
}

}  // namespace engine
