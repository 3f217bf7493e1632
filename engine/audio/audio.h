#pragma once
// Sounds loaded whole, or streamed (decoded as they play), played on
// numbered channels (1 to kChannelCount). Channel 1 is kept out of the
// automatic pick: it carries the music, which is streamed.
// A request for a channel that is playing or paused is refused, so asking for
// the music again never restarts or doubles it. Completion calls arrive on the
// event thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Sound;  // decoded audio; defined by the backend
using SoundHandle = std::shared_ptr<Sound>;

struct AudioCompletion {
    int channel = 0;
    bool completed = false;  // false when it was stopped before its end
};

struct PlayOptions {
    int channel = 0;  // 0: any free channel but the reserved ones
    int loops = 0;    // extra repeats after the first play; -1 forever
    int fadeInMs = 0;
    std::function<void(const AudioCompletion&)> onComplete;
};

class Audio {
public:
    static constexpr int kChannelCount = 32;

    virtual ~Audio() = default;

    // A file of the resource folder, decoded whole. Null, with one log line,
    // when it is missing or can't be decoded; playing null does nothing.
    virtual SoundHandle loadSound(const std::string& resourcePath) = 0;
    // The same for a long sound such as the music: opened, not decoded, so
    // it loads at once and holds little memory; it is decoded while it plays.
    // It plays on a channel like any sound, but one stream at a time: a
    // second is refused, with one log line, while another plays or is paused.
    virtual SoundHandle loadStream(const std::string& resourcePath) = 0;

    // The channel it plays on, or 0 when refused (busy channel, none free,
    // null sound, a second stream). Traces "sound" {file, channel} only when it starts.
    virtual int play(const SoundHandle& sound, PlayOptions options = {}) = 0;

    // Trace "pause" / "resume" {channel} when they change something.
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;

    virtual bool isPlaying(int channel) const = 0;  // true while paused too
    virtual bool isPaused(int channel) const = 0;

    // A channel's loudness, 0 (silent) to 1 (as the file is, the start value).
    // It belongs to the channel, not to a play: it holds for every later play
    // there. Traces "volume" {channel, volume} when it changes.
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;

    // Channels 1..count are left out of the automatic pick.
    virtual void reserveChannels(int count) = 0;

    // Once a frame on the event thread: delivers the completions that are due.
    virtual void update() = 0;
};

}  // namespace engine
