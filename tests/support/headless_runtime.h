#pragma once
// A real runtime in headless mode (offscreen screen, simulated audio, manual
// clock) on a temporary documents folder, for screen tests; `settings` go
// over its own.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/runtime.h"

inline std::unique_ptr<engine::Runtime> makeHeadlessRuntime(const std::filesystem::path& resources,
                                                            engine::Size content = {320, 480},
                                                            const std::string& screen = "640x960",
                                                            const std::map<std::string, std::string>& settings = {}) {
    static int serial = 0;
    const auto documents = std::filesystem::temp_directory_path() /
                           ("pw-test-docs-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(documents);
    engine::RuntimeConfig config;
    config.headless = true;
    config.name = "pebbleward-test";
    config.settings.set("resources", resources.string());
    config.settings.set("documents", documents.string());
    config.settings.set("screen", screen);
    config.settings.set("model", "test");
    for (const auto& [key, value] : settings) config.settings.set(key, value);
    config.contentArea = [content](const engine::DeviceInfo&) { return content; };
    auto rt = std::make_unique<engine::Runtime>(std::move(config));
    rt->trace().keepEvents(true);
    return rt;
}

inline void runFrames(engine::Runtime& rt, double ms) {
    const double end = rt.nowMs() + ms;
    while (rt.nowMs() + rt.frameMs() / 2 < end) rt.stepFrame();
}

// Frames on real time until no request is out; false when 10 s pass first.
inline bool settleNetwork(engine::Runtime& rt) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); rt.http().inFlight() > 0;) {
        if (std::chrono::steady_clock::now() > end) return false;
        rt.http().wait(rt.frameMs());
        rt.stepFrame();
    }
    return true;
}

// Frames for a while of real time, so that what was sent is surely on the wire.
inline void framesForRealTime(engine::Runtime& rt, std::chrono::milliseconds span) {
    for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
        rt.http().wait(10);
        rt.stepFrame();
    }
}
