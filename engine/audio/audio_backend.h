#pragma once
// What the audio service asks of whatever makes the sound. The service keeps
// the channel rules (refusal, automatic pick, completions, trace); a backend
// only carries out what it is told on the channel it is told, 1..kChannelCount.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Sound;

class AudioBackend {
public:
    // A play that reached its end by itself (never one that was halted),
    // reported on the event thread. `playId` tells a late report from a
    // newer play on the same channel.
    using EndedListener = std::function<void(int channel, uint64_t playId)>;

    virtual ~AudioBackend() = default;

    virtual void setEndedListener(EndedListener listener) = 0;
    // A sound of the file, decoded whole or opened as a stream; null, with
    // the reason in `error`, when it can't be.
    virtual std::shared_ptr<Sound> load(const std::filesystem::path& file, const std::string& resourcePath,
                                        bool streamed, std::string& error) = 0;
    // The channel is free, and no other channel plays a stream when the sound
    // is one; the sound outlives the play. False if it can't start.
    virtual bool start(int channel, const Sound& sound, int loops, int fadeInMs, uint64_t playId) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void halt(int channel) = 0;
    // 0..1, for the channel's current and later plays.
    virtual void setVolume(int channel, double volume) = 0;
    // Once a frame on the event thread; a backend that keeps time reports ends here.
    virtual void poll() = 0;
};

}  // namespace engine
