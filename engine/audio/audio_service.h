#pragma once
// The channel rules of `Audio`, once, over either backend. The backend is
// opened when the first sound loads, so that opening a sound device (or
// finding there is none, which can take a tenth of a second) waits until
// something is to be heard, and never holds up the first frame.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace engine {

class Folders;
class Trace;

class AudioService final : public Audio {
public:
    using BackendOpener = std::function<std::unique_ptr<AudioBackend>()>;

    AudioService(BackendOpener openBackend, const Folders& folders, Trace& trace);

    SoundHandle loadSound(const std::string& resourcePath) override { return load(resourcePath, false); }
    SoundHandle loadStream(const std::string& resourcePath) override { return load(resourcePath, true); }
    int play(const SoundHandle& sound, PlayOptions options = {}) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    bool isPlaying(int channel) const override;
    bool isPaused(int channel) const override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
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
    SoundHandle load(const std::string& resourcePath, bool streamed);
    // Opened at the first call; only a loaded sound leads to the others.
    AudioBackend& backend();
    bool streaming() const;
    int freeChannel() const;
    void finish(int channel, bool completed);
    void onEnded(int channel, uint64_t playId);

    const Folders& folders_;
    Trace& trace_;
    std::array<Channel, kChannelCount + 1> channels_;  // by channel number; [0] unused
    std::array<double, kChannelCount + 1> volumes_;    // outlive the plays, as the mixer's do
    std::vector<DueCompletion> due_;
    int reserved_ = 1;  // the music's channel, unless told otherwise
    uint64_t lastPlayId_ = 0;
    BackendOpener openBackend_;
    // Declared last, so destroyed first: playback ends before the channels release their sounds.
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
