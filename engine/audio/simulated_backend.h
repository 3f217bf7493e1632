#pragma once
// Plays nothing, but keeps each channel's play on the engine's clock, so the
// headless driver and tests hear completions when real playback would give
// them. It opens no sound device: a sound's length is read from its file.

#include <array>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace engine {

class Clock;

class SimulatedBackend final : public AudioBackend {
public:
    explicit SimulatedBackend(const Clock& clock) : clock_(clock) {}

    void setEndedListener(EndedListener listener) override { listener_ = std::move(listener); }
    std::shared_ptr<Sound> load(const std::filesystem::path& file, const std::string& resourcePath, bool streamed,
                                std::string& error) override;
    bool start(int channel, const Sound& sound, int loops, int fadeInMs, uint64_t playId) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int /*channel*/, double /*volume*/) override {}  // nothing is heard
    void poll() override;

private:
    struct Play {
        bool active = false;
        double lengthMs = 0;  // every repeat together; infinite for endless loops
        double playedMs = 0;  // before the latest resume
        double runningSinceMs = 0;
        bool paused = false;
        uint64_t playId = 0;
    };

    double endMs(const Play& play) const;

    const Clock& clock_;
    EndedListener listener_;
    std::array<Play, Audio::kChannelCount + 1> plays_;  // by channel number; [0] unused
};

}  // namespace engine
