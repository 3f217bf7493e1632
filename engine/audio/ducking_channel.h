#pragma once
// A channel for sounds that speak over another one, as a voice over the
// music: while a sound plays here, the other channel is turned down, and it
// comes back to the volume it had once nothing plays here any more, whether
// the sound ended or was stopped. Sounds played one after another from the
// completions keep it down throughout.
//
// The channel should be reserved (Audio::reserveChannels), so that no
// automatic pick takes it.

#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/audio.h"

namespace engine {

class DuckingChannel {
public:
    // `lowered`: the other channel's volume while a sound plays here, as a
    // share of the volume it had.
    DuckingChannel(Audio& audio, int channel, int ducked, double lowered);
    // Stops the sound and brings the other channel back at once.
    ~DuckingChannel();
    DuckingChannel(const DuckingChannel&) = delete;
    DuckingChannel& operator=(const DuckingChannel&) = delete;

    // Stops what plays here, then plays the sound in its place: the channel,
    // or 0 when refused (a null sound). `onComplete` as PlayOptions'.
    int play(const SoundHandle& sound, std::function<void(const AudioCompletion&)> onComplete = {});
    void stop();
    bool playing() const { return audio_.isPlaying(channel_); }

private:
    void comeBack();

    Audio& audio_;
    const int channel_, ducked_;
    const double lowered_;
    std::optional<double> before_;  // the other channel's volume, while it is down
    // Completions may come after this is gone; they find it expired.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
