#pragma once
// SDL's audio subsystem and SDL_mixer, open for as long as this lives. Both
// backends need it: SDL_mixer decodes only against an open device.

#include <memory>
#include <string>

namespace engine {

class MixerDevice {
public:
    enum class Driver {
        System,  // the sound card (or whatever SDL_AUDIODRIVER names)
        Silent,  // SDL's "dummy" driver: no sound device, nothing is heard
    };

    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<MixerDevice> open(Driver driver, std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

private:
    MixerDevice() = default;
};

}  // namespace engine
