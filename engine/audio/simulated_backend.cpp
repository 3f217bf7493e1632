/*
 * Works out from clock readings alone when each play would end. start() records a length and a
 * start time, pause() and resume() keep paused time out of the sum, and poll() reports the plays
 * whose end the clock has reached. An end between two polls is noticed at the later one.
 */
#include "engine/audio/simulated_backend.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/sound_length.h"
#include "engine/common/clock.h"

namespace engine {

std::shared_ptr<Sound> SimulatedBackend::load(const std::filesystem::path& file, const std::string& resourcePath,
                                              bool streamed, std::string& error) {
    const auto lengthMs = soundLengthMs(file, error);
    if (!lengthMs) return nullptr;
    return std::make_shared<Sound>(resourcePath, *lengthMs, streamed, nullptr, nullptr);
}

bool SimulatedBackend::start(int channel, const Sound& sound, int loops, int /*fadeInMs: length unchanged*/,
                             uint64_t playId) {
    // Two repeats of a 300 ms sound last 900 ms; an endless play never reaches its end in poll().
    const double length = loops < 0 ? std::numeric_limits<double>::infinity() : sound.durationMs() * (loops + 1);
    plays_[channel] = {true, length, 0, clock_.nowMs(), false, playId};
    return true;
}

void SimulatedBackend::pause(int channel) {
    Play& play = plays_[channel];
    // Banks the time run since the last start or resume. A 500 ms play started at 1000 and paused
    // at 1200 has 200 banked; resumed at 2000, it ends at 2000 + (500 - 200) = 2300.
    play.playedMs += clock_.nowMs() - play.runningSinceMs;
    play.paused = true;
}

void SimulatedBackend::resume(int channel) {
    plays_[channel].runningSinceMs = clock_.nowMs();
    plays_[channel].paused = false;
}

void SimulatedBackend::halt(int channel) {
    plays_[channel] = {};
}

double SimulatedBackend::endMs(const Play& play) const {
    if (play.paused) return std::numeric_limits<double>::infinity();
    return play.runningSinceMs + (play.lengthMs - play.playedMs);
}

void SimulatedBackend::poll() {
    struct Ended {
        double atMs;
        int channel;
        uint64_t playId;
    };
    std::vector<Ended> ended;
    const double now = clock_.nowMs();
    for (int channel = 1; channel <= Audio::kChannelCount; ++channel) {
        Play& play = plays_[channel];
        if (!play.active || endMs(play) > now) continue;
        ended.push_back({endMs(play), channel, play.playId});
        // Cleared before the listener hears of it, so each end is reported once.
        play = {};
    }
    // In the order real playback would have ended them.
    std::stable_sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.atMs < b.atMs; });
    for (const Ended& end : ended) listener_(end.channel, end.playId);
}

}  // namespace engine
