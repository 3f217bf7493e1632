#pragma once
// SDL's audio subsystem and SDL_mixer on the sound card (or whatever
// SDL_AUDIODRIVER names), open for as long as this lives.

#include <memory>
#include <string>

namespace engine {

class MixerDevice {
public:
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<MixerDevice> open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

private:
    MixerDevice() = default;
};

}  // namespace engine
