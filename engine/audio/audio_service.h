#pragma once
// The channel rules of `Audio`, once, over either backend.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace engine {

class Folders;
class Trace;

class AudioService final : public Audio {
public:
    AudioService(std::unique_ptr<AudioBackend> backend, const Folders& folders, Trace& trace);

    SoundHandle loadSound(const std::string& resourcePath) override;
    int play(const SoundHandle& sound, PlayOptions options = {}) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    bool isPaused(int channel) const override;
    void reserveChannels(int count) override;
    void update() override;

private:
    struct Channel {
        SoundHandle sound;  // set while playing or paused; keeps the samples alive for the backend
        std::function<void(const AudioCompletion&)> onComplete;
        uint64_t playId = 0;
        bool paused = false;
    };
    struct DueCompletion {
        std::function<void(const AudioCompletion&)> onComplete;
        AudioCompletion completion;
    };

    static bool isChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }
    int freeChannel() const;
    void finish(int channel, bool completed);
    void onEnded(int channel, uint64_t playId);

    const Folders& folders_;
    Trace& trace_;
    std::array<Channel, kChannelCount + 1> channels_;  // by channel number; [0] unused
    std::vector<DueCompletion> due_;
    int reserved_ = 1;  // the music's channel, unless told otherwise
    uint64_t lastPlayId_ = 0;
    // Declared last, so destroyed first: playback ends before the channels release their sounds.
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
