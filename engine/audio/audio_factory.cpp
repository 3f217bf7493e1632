/*
 * Builds the two kinds of audio as one AudioService, which differ only in the opener they hand it.
 * Neither function opens a backend itself: the service keeps the opener and runs it when it first
 * needs a backend, so a missing device comes to light only then.
 */
#include "engine/audio/audio_factory.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/simulated_backend.h"
#include "engine/common/trace.h"

namespace engine {

// The clock, queue and trace must outlive the returned audio, which keeps using them.
std::unique_ptr<Audio> makeMixerAudio(const Clock& realClock, EventQueue& events, const Folders& folders,
                                      Trace& trace) {
    // Run after this returns: pointers to what the parameters name, never the parameters themselves.
    auto open = [clock = &realClock, queue = &events, log = &trace]() -> std::unique_ptr<AudioBackend> {
        std::string error;
        auto device = MixerDevice::open(error);
        if (device) return std::make_unique<MixerBackend>(std::move(device), *queue);
        log->log("no sound device (" + error + "): sounds keep time but are not heard");
        return std::make_unique<SimulatedBackend>(*clock);
    };
    return std::make_unique<AudioService>(open, folders, trace);
}

std::unique_ptr<Audio> makeSimulatedAudio(const Clock& clock, const Folders& folders, Trace& trace) {
    return std::make_unique<AudioService>([clock = &clock] { return std::make_unique<SimulatedBackend>(*clock); },
                                          folders, trace);
}

}  // namespace engine
