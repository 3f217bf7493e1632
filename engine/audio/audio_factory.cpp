#include "engine/audio/audio_factory.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/simulated_backend.h"
#include "engine/common/trace.h"

namespace engine {

std::unique_ptr<Audio> makeMixerAudio(const Clock& realClock, EventQueue& events, const Folders& folders,
                                      Trace& trace) {
    std::string error;
    auto device = MixerDevice::open(MixerDevice::Driver::System, error);
    if (!device) {
        trace.log("no sound device (" + error + "): sounds keep time but are not heard");
        return makeSimulatedAudio(realClock, folders, trace);
    }
    return std::make_unique<AudioService>(std::make_unique<MixerBackend>(std::move(device), events), folders, trace);
}

std::unique_ptr<Audio> makeSimulatedAudio(const Clock& clock, const Folders& folders, Trace& trace) {
    std::string error;
    auto device = MixerDevice::open(MixerDevice::Driver::Silent, error);
    if (!device) trace.log("sounds can't be decoded without SDL's silent audio driver: " + error);
    return std::make_unique<AudioService>(std::make_unique<SimulatedBackend>(clock, std::move(device)), folders, trace);
}

}  // namespace engine
