#pragma once
// Real playback through SDL_mixer: sounds decoded whole on SDL_mixer's
// channels, a stream on its one music stream, routed to whichever of our
// channels plays it. Only one can exist at a time: SDL_mixer's callbacks are
// process-wide.

#include <array>
#include <atomic>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace engine {

class EventQueue;
class MixerDevice;

class MixerBackend final : public AudioBackend {
public:
    // The queue outlives the backend; the event thread drains it.
    MixerBackend(std::unique_ptr<MixerDevice> device, EventQueue& events);
    ~MixerBackend() override;

    void setEndedListener(EndedListener listener) override { *listener_ = std::move(listener); }
    std::shared_ptr<Sound> load(const std::filesystem::path& file, const std::string& resourcePath, bool streamed,
                                std::string& error) override;
    bool start(int channel, const Sound& sound, int loops, int fadeInMs, uint64_t playId) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    void setVolume(int channel, double volume) override;
    void poll() override {}  // ends arrive through the event queue

private:
    static void onChannelFinished(int index);  // SDL_mixer's channel index
    static void onMusicFinished();
    bool startStream(int channel, const Sound& sound, int loops, int fadeInMs);

    std::unique_ptr<MixerDevice> device_;
    EventQueue& events_;
    // Shared with the events already posted, which find it gone once the backend is.
    std::shared_ptr<EndedListener> listener_ = std::make_shared<EndedListener>();
    // Written on the event thread before a start, read by the callback on the audio thread.
    std::array<std::atomic<uint64_t>, Audio::kChannelCount> playIds_{};
    // Our channel that the stream plays on, 0 for none; read by the music callback too.
    std::atomic<int> streamChannel_{0};
    std::array<int, Audio::kChannelCount> volumes_{};  // SDL_mixer's 0..MIX_MAX_VOLUME, by its channel index
};

}  // namespace engine
